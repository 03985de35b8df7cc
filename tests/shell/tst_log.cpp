/*
 * Checks the log writer by calling it and comparing the bytes it leaves in the "logs" directory
 * below the working directory. Time comes from a clock the tests set, so stamps and the names of
 * rotated files are known in advance. That clock and the directory are shared state: init() resets
 * both before each test function and each data row, so cases do not depend on their order.
 */
#include "clog.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// The time the log sees. Tests move it forward by assigning to it, and init() sets it back.
QDateTime fixedNow = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0));

QDateTime testClock()
{
    return fixedNow;
}

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY and QCOMPARE return from this helper only; after a failure here the calling test is
// marked as failed but runs on.
void writeFile(const QString &name, const QByteArray &content)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), qint64(content.size()));
}

} // namespace

class TestLog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void firstEntryStartsWithEmptyLine();
    void entryForms_data();
    void entryForms();
    void entriesAppend();
    void rotation_data();
    void rotation();
    void failedRotationKeepsWritingToLargeFile();
    void nameIsTrimmed();
    void missingDirectoryLosesEntry();
};

void TestLog::initTestCase()
{
    CLog::setTimeSource(&testClock);
}

void TestLog::cleanupTestCase()
{
    // The time source outlives this object, and other suites run later in the same process.
    CLog::setTimeSource(nullptr);
    QDir("logs").removeRecursively();
}

void TestLog::init()
{
    fixedNow = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0));
    QDir("logs").removeRecursively();
    // mkdir() fails when the directory already exists, so this also catches a removal that did not
    // work.
    QVERIFY(QDir().mkdir("logs"));
}

void TestLog::firstEntryStartsWithEmptyLine()
{
    CLog::write("Dialogs", "qrc:/Dialogs/EditView.qml", true, true, false);
    QCOMPARE(readFile("logs/Dialogs.log"), QByteArray("\r\n2024-05-01 10:00:00 qrc:/Dialogs/EditView.qml"));
}

void TestLog::entryForms_data()
{
    QTest::addColumn<bool>("timeStamp");
    QTest::addColumn<bool>("lineBreak");
    QTest::addColumn<bool>("indent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // Twenty spaces are as wide as the 19-character stamp plus the space after it, which lines
    // indented text up with stamped text.
    const QByteArray spaces(20, ' ');
    QTest::newRow("indent") << false << true << true << "text" << "\r\n" + spaces + "text";
    QTest::newRow("indent, same line") << false << false << true << "text" << spaces + "text";
    QTest::newRow("bare") << false << false << false << "text" << QByteArray("text");
    QTest::newRow("bare on new line") << false << true << false << "text" << QByteArray("\r\ntext");
    QTest::newRow("stamp wins over indent") << true << false << true << "text" << QByteArray("2024-05-01 10:00:00 text");
    QTest::newRow("text not trimmed") << true << true << false << "  padded \t" << QByteArray("\r\n2024-05-01 10:00:00   padded \t");
}

void TestLog::entryForms()
{
    QFETCH(bool, timeStamp);
    QFETCH(bool, lineBreak);
    QFETCH(bool, indent);
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    CLog::write("Forms", text, timeStamp, lineBreak, indent);
    QCOMPARE(readFile("logs/Forms.log"), expected);
}

void TestLog::entriesAppend()
{
    CLog::write("PROVERKA", "Sections destruct", true, true, false);
    fixedNow = fixedNow.addSecs(61);
    CLog::write("PROVERKA", "Destruct CDataProvider", true, true, false);
    // The first entry must keep its stamp and the second follow it directly: 61 seconds after
    // 10:00:00 gives 10:01:01.
    QCOMPARE(readFile("logs/PROVERKA.log"),
             QByteArray("\r\n2024-05-01 10:00:00 Sections destruct\r\n2024-05-01 10:01:01 Destruct CDataProvider"));
}

void TestLog::rotation_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("rotated");
    // The limit is exclusive: 512 * 1024 = 524288 bytes still takes the entry in place, and 524289
    // is the smallest size that rotates.
    QTest::newRow("exactly 512 KiB stays") << 524288 << false;
    QTest::newRow("one byte more moves aside") << 524289 << true;
}

void TestLog::rotation()
{
    QFETCH(int, size);
    QFETCH(bool, rotated);
    const QByteArray old(size, 'x');
    writeFile("logs/Dialogs.log", old);

    CLog::write("Dialogs", "next", true, true, false);

    const QByteArray entry("\r\n2024-05-01 10:00:00 next");
    if (rotated) {
        // The old content must arrive complete under the stamped name, while the new entry alone
        // starts the fresh file.
        QCOMPARE(readFile("logs/Dialogs_20240501_100000.log"), old);
        QCOMPARE(readFile("logs/Dialogs.log"), entry);
    } else {
        QVERIFY(!QFile::exists("logs/Dialogs_20240501_100000.log"));
        QCOMPARE(readFile("logs/Dialogs.log"), old + entry);
    }
}

void TestLog::failedRotationKeepsWritingToLargeFile()
{
    // A file moved aside in the same second already holds the rotated name.
    const QByteArray old(524289, 'x');
    writeFile("logs/Dialogs.log", old);
    writeFile("logs/Dialogs_20240501_100000.log", "earlier");

    CLog::write("Dialogs", "next", true, true, false);

    // The file that owns the name must not be overwritten, and the entry must not be lost, so it
    // goes to the oversized file.
    QCOMPARE(readFile("logs/Dialogs_20240501_100000.log"), QByteArray("earlier"));
    QCOMPARE(readFile("logs/Dialogs.log"), old + "\r\n2024-05-01 10:00:00 next");

    // A second later the move succeeds.
    fixedNow = fixedNow.addSecs(1);
    CLog::write("Dialogs", "later", true, true, false);
    // The moved file includes the entry appended after the failed attempt: 2 bytes of line break,
    // 19 of stamp, 1 space and 4 of "next" make 26.
    QCOMPARE(readFile("logs/Dialogs_20240501_100001.log").size(), old.size() + 26);
    QCOMPARE(readFile("logs/Dialogs.log"), QByteArray("\r\n2024-05-01 10:00:01 later"));
}

void TestLog::nameIsTrimmed()
{
    CLog::write(" Dialogs ", "text", true, true, false);
    QCOMPARE(QDir("logs").entryList(QDir::Files), QStringList{"Dialogs.log"});
}

void TestLog::missingDirectoryLosesEntry()
{
    QVERIFY(QDir("logs").removeRecursively());
    CLog::write("Dialogs", "text", true, true, false);
    // The write must neither fail loudly nor create the directory itself.
    QVERIFY(!QFileInfo::exists("logs"));
}

int runLogTests(int argc, char **argv)
{
    TestLog test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log.moc"
