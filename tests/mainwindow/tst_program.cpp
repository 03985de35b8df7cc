// Drives the built program bin/Tessarin.Client under an X server with two
// screens against the standalone peer tessarin-peer with the demo scenario.
//
// The program keeps its database in "/var/lib/Tessarin/Client" and takes no
// option to put it elsewhere, so each run gets a mount namespace of its own
// in which a folder of the test stands in for /var/lib. In that namespace
// the demo tool gives the operator "admin" a connection point to the peer and
// makes the client trust the test authority, before the program starts.
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSqlDatabase>
#include <QTest>


class TestProgram : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void loginShowsMenuOfPeer();

private:
    QStringList windows(const QString &name);
    QString readLog() const;

    QProcess peer;
    QProcess program;
    quint16 port = 0;
    QString logFile;
};

void TestProgram::initTestCase()
{
    for (const char *file : { "Tessarin.Client", "tessarin-peer", "tessarin-demo-point" })
        QVERIFY2(QFile::exists(TestSupport::binDir() + "/" + file), file);
    const QString skipReason = TestSupport::demoProgramSkipReason();
    if (!skipReason.isEmpty())
        QSKIP(qPrintable(skipReason));
    QCOMPARE(QGuiApplication::screens().size(), 2);

    TestSupport::startDemoPeer(peer);
    QVERIFY(peer.waitForStarted(10000));
    const QRegularExpression listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    QString said;
    QTRY_VERIFY_WITH_TIMEOUT((said += QString::fromUtf8(peer.readAllStandardOutput())).contains(listening), 20000);
    port = quint16(listening.match(said).captured(1).toUInt());
    QVERIFY(port > 0);
}

void TestProgram::cleanupTestCase()
{
    for (QProcess *process : { &program, &peer })
        TestSupport::endProcess(*process);
}


QStringList TestProgram::windows(const QString &name)
{
    return TestSupport::windowsOf(program, name);
}

QString TestProgram::readLog() const
{
    QFile file(logFile);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void TestProgram::loginShowsMenuOfPeer()
{
    const QString varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath("var-lib-program");
    QDir(varLib).removeRecursively();
    QDir().mkpath(varLib);
    logFile = TestSupport::outputDir("mainwindow") + "/program.log";
    QFile::remove(logFile);

    TestSupport::startDemoProgram(program, varLib, port, logFile);
    QVERIFY(program.waitForStarted(10000));

    // The login dialog, in Russian from the program's translation.
    QStringList dialog;
    QVERIFY(!(dialog = TestSupport::waitForWindows(program, "^Tessarin$", 30000)).isEmpty());
    QVERIFY(TestSupport::logIn(dialog.first()));

    QStringList main;
    QVERIFY(!(main = TestSupport::waitForWindows(program, "^Tessarin\\.Client$", 30000)).isEmpty());
    QElapsedTimer sinceLogin;
    sinceLogin.start();

    // The peer's menu: one line per category as the window builds it.
    QTRY_VERIFY2_WITH_TIMEOUT(readLog().contains("FMain::updateMenu() Statistics"), qPrintable(readLog()), 30000);
    const QString log = readLog();
    QVERIFY2(log.contains("FMain::updateMenu() Devices \"Устройства\": SkudDevices \"Контроллеры\", "
                          "VideoDevices \"Камеры\", ParkingDevices \"Парковка\", OpsDevices \"Охранные панели\", "
                          "VideoServerDevices \"Видеосерверы\", VideoServerSchedules \"Расписания записи\", IntercomNumbersPlans \"Планы нумерации\", "
                          "SkudRfidSettings \"Кодирование карт\", IntercomDevices \"Домофоны\", "
                          "Controllers \"Контроллеры на линиях\", Connectors \"Порты подключения\""),
        qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Vizors \"Визоры\": Vizors_1_Visors_1 \"Главный вход\""), qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Statistics \"Статистика\": Events \"События\", "
                          "Reports_3_1 \"Посещаемость за день\""),
        qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Contingent \"Контингент\": Persons \"Персоны\", Districts"),
        qPrintable(log));

    // The main window fits the 1280 x 1024 screen of the X server.
    QString geometry;
    QVERIFY(TestSupport::xdotool({ "getwindowgeometry", main.first() }, &geometry));
    const QRegularExpressionMatch placed =
        QRegularExpression("Position: (-?\\d+),(-?\\d+).*Geometry: (\\d+)x(\\d+)", QRegularExpression::DotMatchesEverythingOption)
            .match(geometry);
    QVERIFY2(placed.hasMatch(), qPrintable(geometry));
    const QRect window(placed.captured(1).toInt(), placed.captured(2).toInt(), placed.captured(3).toInt(),
        placed.captured(4).toInt());
    QVERIFY2(QRect(0, 0, 1280, 1024).contains(window), qPrintable(geometry));

    // No error pop-up once the lists the hub selects when the server is
    // connected are all answered (no call is left waiting): every one is in
    // the demo scenario. The posts page below, opened later, shows that no
    // answer's error came after this check either.
    const QRegularExpression allAnswered("CDataCollection::onServerConnected.*Calls count = 0$",
        QRegularExpression::DotMatchesEverythingOption | QRegularExpression::MultilineOption);
    QTRY_VERIFY2_WITH_TIMEOUT(readLog().contains(allAnswered), qPrintable(readLog()), 30000);
    QVERIFY2(!readLog().contains("CDataProvider::onMessageCreated() 2"), qPrintable(readLog()));

    // What the operator sees: the menu column with the category buttons.
    // The column is drawn before its buttons' white captions and icons below
    // the logo: the grab is taken again until both show.
    const WId id = main.first().toULongLong();
    QImage shot;
    bool columnThere = false;
    const bool menuDrawn = TestSupport::waitFor(
        [&]() {
            shot = QGuiApplication::screens().first()->grabWindow(id).toImage();
            const QImage column = shot.copy(0, 80, 80, shot.height() - 80);
            columnThere = TestSupport::colourShare(column, QColor(84, 110, 122), 6) > 0.5;
            return columnThere && TestSupport::inkRows(column, QColor(250, 250, 250), 30).size() > 20;
        },
        20000);
    QVERIFY(!shot.isNull());
    shot.save(TestSupport::outputDir("mainwindow") + "/program-main-window.png");
    QVERIFY2(columnThere, "the category column is there");
    QVERIFY2(menuDrawn, "the category buttons are drawn");
    QVERIFY(program.state() == QProcess::Running);

    // The peer's welcome notification: a pop-up at the bottom right of the
    // last screen, on the empty (black) desktop of the X server.
    QTRY_VERIFY2_WITH_TIMEOUT(
        readLog().contains("CDataProvider::onMessageCreated() 0 Demo server: Notification: Demo server: welcome")
            || readLog().contains("CDataProvider::onMessageCreated() 0 Demo server: Уведомление: Demo server: welcome"),
        qPrintable(readLog()), 30000);
    QImage corner;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&corner] {
            const QImage whole = QGuiApplication::screens().last()->grabWindow(0).toImage();
            corner = whole.copy(whole.width() - 400, whole.height() - 250, 400, 250);
            return TestSupport::colourShare(corner, Qt::black, 4) < 0.9;
        }(),
        20000);
    corner.save(TestSupport::outputDir("mainwindow") + "/program-notification.png");

    // The first category (Contingent), its third section (Posts): the page's
    // tab carries the section's Russian title.
    QVERIFY(TestSupport::xdotool({ "mousemove", "--window", main.first(), "40", "105", "click", "1" }));
    QVector<int> sections;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&sections] {
            const QImage screen = QGuiApplication::screens().first()->grabWindow(0).toImage();
            sections = TestSupport::inkRows(screen.copy(88, 0, 30, 400), QColor(84, 110, 122), 30);
            return TestSupport::bands(sections) >= 3;
        }(),
        10000);
    int band = 0;
    int third = -1;
    for (int i = 0; i < sections.size() && third < 0; ++i) {
        if (i == 0 || sections.at(i) != sections.at(i - 1) + 1)
            ++band;
        if (band == 3)
            third = sections.at(i);
    }
    QVERIFY(TestSupport::xdotool({ "mousemove", "--screen", "0", "150", QString::number(third + 4), "click", "1" }));
    QTRY_VERIFY2_WITH_TIMEOUT(readLog().contains("FMain::openDialog() ДОЛЖНОСТИ on screen 0"), qPrintable(readLog()), 20000);
    QVERIFY(!TestSupport::settledScreen().isNull());
    QGuiApplication::screens().first()->grabWindow(id).toImage().save(
        TestSupport::outputDir("mainwindow") + "/program-posts-page.png");
    QVERIFY2(!readLog().contains("CDataProvider::onMessageCreated() 2"), qPrintable(readLog()));

    // "Exit", the last entry of the main menu page, ends the program with code 0.
    QVERIFY(TestSupport::xdotool({ "mousemove", "--window", main.first(), "40", "40", "click", "1" }));
    QVector<int> icons;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&icons] {
            // The pop-up opens right of the menu column; its entries' icons
            // are the grey marks at its left edge.
            const QImage screen = QGuiApplication::screens().first()->grabWindow(0).toImage();
            icons = TestSupport::inkRows(screen.copy(88, 0, 30, 400), QColor(84, 110, 122), 30);
            return TestSupport::bands(icons) >= 5;
        }(),
        10000);
    int last = icons.last();
    int first = last;
    while (icons.contains(first - 1))
        --first;
    QVERIFY(TestSupport::xdotool(
        { "mousemove", "--screen", "0", "150", QString::number((first + last) / 2), "click", "1" }));
    QVERIFY2(program.waitForFinished(20000), "the program ends on Exit");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY2(readLog().contains("main() event loop ended with 0"), qPrintable(readLog()));
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
