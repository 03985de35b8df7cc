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
    QTRY_VERIFY_WITH_TIMEOUT(!(dialog = windows("^Tessarin$")).isEmpty(), 30000);
    QVERIFY(TestSupport::logIn(dialog.first()));

    QStringList main;
    QTRY_VERIFY_WITH_TIMEOUT(!(main = windows("^Tessarin\\.Client$")).isEmpty(), 30000);

    // The peer's menu: one line per category as the window builds it.
    QTRY_VERIFY2_WITH_TIMEOUT(readLog().contains("FMain::updateMenu() Statistics"), qPrintable(readLog()), 30000);
    const QString log = readLog();
    QVERIFY2(log.contains("FMain::updateMenu() Devices \"Устройства\": SkudDevices \"Контроллеры\", "
                          "VideoDevices \"Камеры\", VideoServerSchedules \"Recording schedules\""),
        qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Vizors \"Визоры\": Vizors_1_Visors_1 \"Главный вход\""), qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Statistics \"Статистика\": Events \"События\", "
                          "Reports_3_1 \"Посещаемость за день\""),
        qPrintable(log));
    QVERIFY2(log.contains("FMain::updateMenu() Contingent \"Контингент\": Persons \"Персоны\", Districts"),
        qPrintable(log));

    // What the operator sees: the menu column with the category buttons.
    QTest::qWait(500);
    const WId id = main.first().toULongLong();
    QImage shot = QGuiApplication::screens().first()->grabWindow(id).toImage();
    QVERIFY(!shot.isNull());
    shot.save(TestSupport::outputDir("mainwindow") + "/program-main-window.png");
    const QImage column = shot.copy(0, 80, 80, shot.height() - 80);
    QVERIFY2(TestSupport::colourShare(column, QColor(84, 110, 122), 6) > 0.5, "the category column is there");
    // The category buttons' white captions and icons below the logo.
    QVERIFY(TestSupport::inkRows(column, QColor(250, 250, 250), 30).size() > 20);
    QVERIFY(program.state() == QProcess::Running);

    // The peer's welcome notification: a pop-up at the bottom right of a
    // screen, on the empty (black) desktop of the X server.
    QImage corner;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&corner] {
            for (QScreen *screen : QGuiApplication::screens()) {
                const QImage whole = screen->grabWindow(0).toImage();
                corner = whole.copy(whole.width() - 400, whole.height() - 250, 400, 250);
                if (TestSupport::colourShare(corner, Qt::black, 4) < 0.9)
                    return true;
            }
            return false;
        }(),
        20000);
    corner.save(TestSupport::outputDir("mainwindow") + "/program-notification.png");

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
