// The built program under an X server of 1280 x 1024 against the standalone
// peer with the demo scenario: the operator opens every entry of every menu
// category one by one, lets the page take in the peer's answers and closes
// it again. Afterwards the program's log holds no QML warning or error, no
// leftover script output and no style sheet complaint. The log is kept in
// test-output/mainwindow/walk.log. The same walk runs against the peer built
// with AddressSanitizer (test_mainwindow_walk_peer_asan).
#include "demoprogram.h"
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace {

const QColor menuIconGrey(84, 110, 122);
// The category buttons of the menu column, 61 pixels apart from the first.
const int firstCategoryY = 103;
const int categorySpacing = 61;
const int categories = 9;

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestWalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyMenuEntryLeavesAQuietLog();

private:
    QImage screen() const { return QGuiApplication::screens().first()->grabWindow(0).toImage(); }
    bool click(int x, int y)
    {
        return TestSupport::xdotool(
            { "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
    }
    QVector<int> openCategory(int category, int expected = 0);
    // Waits until the program has logged nothing for a second (at most 15 s).
    void waitForQuietLog();

    TestSupport::DemoProgram demo;
    QString logFile;
};

void TestWalk::initTestCase()
{
    bool skip = false;
    const QString failure = demo.startPeer(&skip);
    if (skip)
        QSKIP(qPrintable(failure));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestWalk::cleanupTestCase()
{
    demo.end();
}

// The category's pop-up: the rows of its entries' icons, once `expected` of
// them show (any number, seen alike on three grabs in a row, when it is 0).
// A click that a closing page swallowed is given again.
QVector<int> TestWalk::openCategory(int category, int expected)
{
    QVector<int> entries;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!click(40, firstCategoryY + category * categorySpacing))
            return {};
        QVector<int> last;
        int alike = 0;
        QDeadlineTimer deadline(8000);
        while (!deadline.hasExpired()) {
            entries = TestSupport::bandCentres(TestSupport::inkRows(screen().copy(115, 0, 40, 1024), menuIconGrey, 30));
            alike = !entries.isEmpty() && entries == last ? alike + 1 : 0;
            last = entries;
            if (expected > 0 ? entries.size() == expected : alike >= 2)
                return entries;
            QTest::qWait(150);
        }
    }
    screen().save(TestSupport::outputDir("mainwindow") + QString("/walk-category-%1.png").arg(category));
    return entries;
}

void TestWalk::waitForQuietLog()
{
    QElapsedTimer quiet;
    quiet.start();
    qint64 seen = QFileInfo(logFile).size();
    QDeadlineTimer deadline(15000);
    while (quiet.elapsed() < 1000 && !deadline.hasExpired()) {
        QTest::qWait(100);
        const qint64 now = QFileInfo(logFile).size();
        if (now != seen) {
            seen = now;
            quiet.restart();
        }
    }
}

void TestWalk::everyMenuEntryLeavesAQuietLog()
{
    logFile = TestSupport::outputDir("mainwindow") + "/walk.log";
    const QString started = demo.startAndLogIn(logFile);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    QTRY_VERIFY2_WITH_TIMEOUT(readFile(logFile).contains("FMain::updateMenu() Statistics"), qPrintable(readFile(logFile)),
        30000);
    waitForQuietLog();

    const QRegularExpression opened("FMain::openDialog\\(\\)");
    int pages = 0;
    QStringList visited;
    for (int category = 0; category < categories; ++category) {
        QVector<int> entries = openCategory(category);
        const int count = entries.size();
        QVERIFY2(count > 0, qPrintable(QString("category %1 shows no entries").arg(category)));
        for (int entry = 0; entry < count; ++entry) {
            // A click on an entry hides the pop-up: it opens again for the next.
            if (entry > 0)
                entries = openCategory(category, count);
            QCOMPARE(entries.size(), count);
            QVERIFY(click(150, entries.at(entry)));
            ++pages;
            QTRY_VERIFY2_WITH_TIMEOUT(readFile(logFile).count(opened) >= pages,
                qPrintable(QString("category %1, entry %2 opens no page").arg(category).arg(entry)), 20000);
            visited.append(QString("%1.%2").arg(category).arg(entry));
            waitForQuietLog();
            // The page's tab closes with the window's close key.
            QVERIFY(TestSupport::xdotool({ "key", "ctrl+F4" }));
            waitForQuietLog();
            QVERIFY2(demo.program.state() == QProcess::Running, qPrintable(visited.join(' ')));
        }
    }
    QVERIFY2(pages >= 40, qPrintable(QString::number(pages)));
    // The peer served the whole walk (under AddressSanitizer, which ends it
    // at the first fault, when the test runs it so).
    QVERIFY2(demo.peer.state() == QProcess::Running, qPrintable(QString::fromUtf8(demo.peer.readAllStandardError())));

    // Nothing a page's QML or script said, no style sheet complaint, no error.
    QStringList complaints;
    const QRegularExpression qmlWarning("^(qrc|file):/|^qml: |QCssParser|TypeError|ReferenceError|"
                                        "No such file or directory|Binding loop|Unable to assign");
    // The reader library's probe of USB buses and readers is another matter.
    const QRegularExpression error("\\berror\\b", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression reader("libnfc|ACR122");
    for (const QString &line : readFile(logFile).split('\n')) {
        if (line.contains(qmlWarning) || (line.contains(error) && !line.contains(reader)))
            complaints.append(line);
    }
    QVERIFY2(complaints.isEmpty(), qPrintable(complaints.join('\n')));
}

QTEST_MAIN(TestWalk)
#include "tst_walk.moc"
