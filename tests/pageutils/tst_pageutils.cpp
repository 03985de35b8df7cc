/*
 * Runs the provider used by pages against real files in a temporary directory, a scripted file
 * dialog and test peers on the local host. Each test, and each row of a table, gets a fresh hub
 * and a reset dialog script. Afterwards the hub is released first and the peers are deleted
 * second. Two file-wide variables link plain callback functions with the tests: one holds the
 * dialog's request and answer, the other the collected log lines. A test that examines the log
 * clears it, installs the collector, makes its calls and restores the previous handler before
 * checking anything.
 */
#include "clighthub.h"
#include "cexecutor.h"
#include "cobjectprovider.h"
#include "crpccontroller.h"
#include "crpcserver.h"
#include "cpeersectionstore.h"
#include "crpcsocket.h"
#include "ctestpeer.h"
#include "filepicker.h"
#include "pageutils.h"
#include "rpctestsupport.h"
#include "testsupport.h"
#include "testcertificates.h"
#include "textfiles.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QThread>
#include <QWidget>
#include <QtTest>

namespace {

// Milliseconds. The QTRY macros return as soon as their condition holds, so a generous limit costs
// time only when a test fails.
const int sessionTimeout = 10000;

// What the last file dialog was asked, and what the operator "chose".
struct PickerScript
{
    FilePicker::Mode mode = FilePicker::Mode::Open;
    QString caption;
    QString start;
    QString filter;
    // The path handed back to the caller; an empty one stands for a cancelled dialog.
    QString answer;
    int calls = 0;
};
// Kept at file scope because the picker is a free function with no object to hold its state.
PickerScript picker;

// Returns the prepared answer at once, so no window opens and no test waits for input.
QString scriptedPicker(FilePicker::Mode mode, const QString &caption, const QString &start, const QString &filter)
{
    picker.mode = mode;
    picker.caption = caption;
    picker.start = start;
    picker.filter = filter;
    ++picker.calls;
    return picker.answer;
}

// Not cleared by init, so each test that reads it has to empty it first.
QStringList logLines;
// Has the signature of a Qt message handler. While it is installed, lines are stored here and not
// passed on to the previous handler.
void collectLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logLines.append(text);
}

// QByteArray::fromHex skips characters that are not hex digits, so the literals can group bytes
// with spaces: "41 80 41" gives three bytes.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

} // namespace

// Text decoding, file operations with the dialogs left out, JSON tables,
// the page helpers and the persons exchange as the peer receives it.
class TestPageUtils : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void utf8Structure_data();
    void utf8Structure();
    void fileEncodings_data();
    void fileEncodings();
    void unreadableFilesGiveEmptyText();
    void emptyFileWritesNoErrorLine();
    void pickedFilesReadAndWritten();
    void writeFailureIsSilent();
    void byteArrayFromJsonGoldenBytes();
    void urlPaths_data();
    void urlPaths();
    void sectionIconFallsBackToActivity();
    void activityOperations_data();
    void activityOperations();
    void parameterHelpers();
    void fingerprintAnswersForMissingInterface();
    void widenedWindowCentredOnScreen();
    void clipboardHoldsCopiedText();
    void serversArrayOfTwoPeersInEachState();
    void exchangeAsPeerSeesIt();

private:
    // Returns the full path of the written file, or an empty string when it cannot be opened.
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Shared by all tests and removed with its contents when the test object is destroyed, so
    // files written by earlier tests are still there for later ones.
    QTemporaryDir directory;
    CLightHub *hub = nullptr;
    // Peers started by the running test. They are added right after their start, so cleanup
    // deletes them even when a later check ends the test early.
    QList<CTestPeer *> peers;
};

void TestPageUtils::initTestCase()
{
    // A failure here stops the run before the first test, since nearly all file checks need this
    // directory.
    QVERIFY(directory.isValid());
    RpcTest::requireTestCertificates();
    // Installed once for the whole run; init resets only the script behind it.
    FilePicker::setPicker(scriptedPicker);
}

void TestPageUtils::init()
{
    picker = PickerScript();
    hub = new CLightHub;
}

void TestPageUtils::cleanup()
{
    // The hub goes before the peers, so its connections are closed while the other ends still
    // exist.
    RpcTest::releaseHub(hub, sessionTimeout);
    hub = nullptr;
    qDeleteAll(peers);
    peers.clear();
}

QString TestPageUtils::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = directory.filePath(name);
    QFile file(path);
    // Truncate makes a reused name hold only the new bytes. The QFile closes on return, which
    // flushes the data before the caller reads the path.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write(bytes);
    return path;
}

void TestPageUtils::utf8Structure_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("ascii") << QByteArray("plain text 123") << true;
    QTest::newRow("two-byte") << hex("c3a9") << true;
    QTest::newRow("three-byte") << hex("e282ac") << true;
    QTest::newRow("four-byte") << hex("f09f9880") << true;
    // Only the pattern of lead and continuation bytes is checked. c0 announces one continuation
    // and 80 is one, so the pair passes although it encodes no legal character; the surrogate in
    // the next row passes likewise.
    QTest::newRow("overlong not rejected") << hex("c080") << true;
    QTest::newRow("surrogate not rejected") << hex("eda080") << true;
    QTest::newRow("lone continuation") << hex("41 80 41") << false;
    QTest::newRow("lead byte at the end") << hex("41c3") << false;
    // e2 announces two continuation bytes, but after 82 comes 41, an ordinary letter.
    QTest::newRow("three-byte with one continuation") << hex("e28241") << false;
    QTest::newRow("three-byte cut by the end") << hex("e282") << false;
    // f8 is 11111000 in binary, which is no lead byte of a sequence of up to four bytes, so the
    // continuations after it do not help.
    QTest::newRow("11111xxx lead") << hex("f8808080 80") << false;
}

void TestPageUtils::utf8Structure()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QCOMPARE(isValidUtf8(bytes), valid);
}

void TestPageUtils::fileEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detected");   // fileContentAsUtf8
    QTest::addColumn<QString>("plainUtf8");  // fileContent and readFileAt

    const QString privet = QString::fromUtf8("Привет");
    const QByteArray privetUtf8 = privet.toUtf8();
    // "Привет" in Windows-1251, written out by hand.
    const QByteArray privet1251 = hex("cff0e8e2e5f2");
    QTest::newRow("valid UTF-8") << privetUtf8 << privet << privet;
    // cf is a two-byte lead but f0 is no continuation, so the bytes fail as UTF-8 and the
    // detecting reader falls back to another codec. The plain readers decode them as UTF-8
    // regardless and yield replacement characters.
    QTest::newRow("Windows-1251") << privet1251 << privet << QString::fromUtf8(privet1251);
    QTest::newRow("UTF-8 mark") << hex("efbbbf") + privetUtf8 << privet << QString::fromUtf8(hex("efbbbf") + privetUtf8);
    // A mark settles the encoding: the stray ff becomes a replacement character and the fallback
    // codec is not tried.
    QTest::newRow("UTF-8 mark, invalid bytes") << hex("efbbbf 41 ff 42")
                                               << QString("A") + QChar(QChar::ReplacementCharacter) + "B"
                                               << QString::fromUtf8(hex("efbbbf 41 ff 42"));
    // The low byte comes first, so 1f 04 is U+041F, the first letter of the expected text.
    QTest::newRow("UTF-16 LE") << hex("fffe 1f04 4004") << QString::fromUtf8("Пр") << QString::fromUtf8(hex("fffe1f044004"));
    QTest::newRow("UTF-16 BE") << hex("feff 041f 0440") << QString::fromUtf8("Пр") << QString::fromUtf8(hex("feff041f0440"));
    // This mark begins with the UTF-16 LE mark ff fe, so the longer one has to be recognised
    // first; otherwise the two zero bytes after it would end the text at once. The plain readers
    // stop at the first zero byte and see only ff fe.
    QTest::newRow("UTF-32 LE") << hex("fffe0000 1f040000 40040000") << QString::fromUtf8("Пр")
                               << QString::fromUtf8(hex("fffe"));
    // The very first byte is zero, so the plain readers return nothing.
    QTest::newRow("UTF-32 BE") << hex("0000feff 0000041f 00000440") << QString::fromUtf8("Пр") << QString();
    QTest::newRow("empty") << QByteArray() << QString() << QString();
    // The length is given because the constructor would otherwise stop at the zero byte and drop
    // "cd".
    QTest::newRow("UTF-8 cut at zero") << QByteArray("ab\0cd", 5) << QString("ab") << QString("ab");
    // The detecting reader ends at the zero character, after "A". The plain readers end at the
    // first zero byte, which is the high half of that "A".
    QTest::newRow("UTF-16 cut at U+0000") << hex("fffe 4100 0000 4200") << QString("A") << QString::fromUtf8(hex("fffe41"));
}

void TestPageUtils::fileEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detected);
    QFETCH(QString, plainUtf8);
    // The row's tag names the file, so every row works on a file of its own.
    const QString path = writeFile(QString(QTest::currentDataTag()).replace(' ', '_') + ".txt", bytes);
    QVERIFY(!path.isEmpty());
    CObjectProvider provider;
    QCOMPARE(provider.fileContentAsUtf8(path), detected);
    QCOMPARE(provider.fileContent(path), plainUtf8);
    QCOMPARE(CObjectProvider::readFileAt(path), plainUtf8);
}

void TestPageUtils::unreadableFilesGiveEmptyText()
{
    CObjectProvider provider;
    const QString missing = directory.filePath("missing.txt");
    logLines.clear();
    // Only calls between the install and the restore are collected. The checks come after the
    // restore, because a failing one returns at once and would leave the collector in place for
    // later tests.
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    const QString detected = provider.fileContentAsUtf8(missing);
    const QString plain = provider.fileContent(missing);
    // A directory exists but cannot be read as a file.
    const QString folder = provider.fileContent(directory.path());
    qInstallMessageHandler(previous);
    QVERIFY(detected.isEmpty());
    QVERIFY(plain.isEmpty());
    QVERIFY(folder.isEmpty());
    QVERIFY(CObjectProvider::readFileAt(missing).isEmpty());
    QVERIFY(logLines.contains("CObjectProvider: error read file '" + missing + "' or unknown fallback-codec"));
    QVERIFY(logLines.contains("fileContent " + missing));
    // The missing path fails the existence test, while the folder passes it and fails on opening,
    // so each leaves a different line.
    QVERIFY(logLines.contains("!file.exists()"));
    QVERIFY(logLines.contains("!file.open(QIODevice::ReadOnly)"));

    // Bytes that are neither marked nor UTF-8 with a codec that does not exist.
    bool ok = true;
    // ok starts as true, so the next check proves that the call itself lowers it. The byte ff
    // rules out UTF-8 and makes the named codec necessary.
    QVERIFY(readTextFileAsUtf8(writeFile("latin.txt", hex("41ff42")), &ok, "no-such-codec").isEmpty());
    QVERIFY(!ok);
}

void TestPageUtils::emptyFileWritesNoErrorLine()
{
    const QString path = writeFile("empty.txt", QByteArray());
    CObjectProvider provider;
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    const QString text = provider.fileContentAsUtf8(path);
    qInstallMessageHandler(previous);
    QVERIFY(text.isEmpty());
    QVERIFY(logLines.isEmpty());
    // Starts as false and must be raised: empty text alone cannot tell an empty file from a failed
    // read, but this flag can.
    bool ok = false;
    readTextFileAsUtf8(path, &ok, "Windows-1251");
    QVERIFY(ok);
}

void TestPageUtils::pickedFilesReadAndWritten()
{
    CObjectProvider provider;
    // Holds both non-Latin letters and a line break. The file is later read back without text
    // mode, so a changed line ending would show up in the comparison.
    const QString text = QString::fromUtf8("строка\nline");

    // saveToFile: untranslated caption, starts at the given name, no mark written.
    picker.answer = directory.filePath("saved.txt");
    provider.saveToFile("suggested.txt", "Text (*.txt)", text);
    QCOMPARE(picker.mode, FilePicker::Mode::Save);
    QCOMPARE(picker.caption, QString("Save to file"));
    QCOMPARE(picker.start, QString("suggested.txt"));
    QCOMPARE(picker.filter, QString("Text (*.txt)"));
    QFile saved(picker.answer);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), text.toUtf8());

    // readFile: the picked file as UTF-8; a name without "/" gets one in front.
    picker.answer = directory.filePath("saved.txt").mid(1);
    // The answer has lost its first slash, as "/tmp/saved.txt" would become "tmp/saved.txt", so
    // the text comes back only if the slash is restored.
    QCOMPARE(provider.readFile("Open", "Text (*.txt)"), text);
    QCOMPARE(picker.mode, FilePicker::Mode::Open);
    QCOMPARE(picker.caption, QString("Open"));
    QVERIFY(picker.start.isEmpty());

    // Cancelled: nothing read, nothing written.
    picker.answer.clear();
    QVERIFY(provider.readFile("Open", "*").isEmpty());
    // Earlier tests leave files here, so the count is compared with itself and not with a fixed
    // number.
    const int before = QDir(directory.path()).entryList(QDir::Files).size();
    provider.saveToFile("x.txt", "*", "ignored");
    provider.saveJson("{}");
    QCOMPARE(QDir(directory.path()).entryList(QDir::Files).size(), before);

    // saveJson: the suggested name carries the moment; JSON filter.
    picker.answer = directory.filePath("export.json");
    // The suggested name contains the second of the call. Taking the time on both sides allows for
    // the second changing in between: the name must match one of the two.
    const QDateTime before2 = QDateTime::currentDateTime();
    provider.saveJson("{\"a\": 1}");
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(picker.caption, QString("Save JSON to file"));
    QCOMPARE(picker.filter, QString("JSON (*.json)"));
    QVERIFY(picker.start == suggestedJsonName(before2) || picker.start == suggestedJsonName(after));
    QVERIFY(picker.start.startsWith("Json data from "));
    QCOMPARE(CObjectProvider::readFileAt(picker.answer), QString("{\"a\": 1}"));
    // A fixed moment pins the format as day, month, year, underscore, time: 5 March 2026 at
    // 07:08:09 gives 05032026_070809.
    QCOMPARE(suggestedJsonName(QDateTime(QDate(2026, 3, 5), QTime(7, 8, 9))), QString("Json data from 05032026_070809"));
}

void TestPageUtils::writeFailureIsSilent()
{
    CObjectProvider provider;
    // The parent folder does not exist, so opening fails. Neither writer may create the folder or
    // log a line.
    const QString target = directory.filePath("no-such-folder/file.txt");
    picker.answer = target;
    logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    provider.saveToFile("file.txt", "*", "text");
    CObjectProvider::saveToFileAt(target, "text");
    qInstallMessageHandler(previous);
    QVERIFY(!QFile::exists(target));
    QVERIFY(logLines.isEmpty());
}

void TestPageUtils::byteArrayFromJsonGoldenBytes()
{
    // One row of each kind: an array keeps its cells in order, an object gives only the named
    // fields, a bare number gives a row without cells, and an object lacking the field gives one
    // invalid cell.
    const QJsonArray array = QJsonDocument::fromJson(R"([[1, "a"], {"x": 2.5, "y": 3}, 5, {"y": 4}])").array();
    const QJsonArray names { "x" };
    // Rows: (1, "a"), (2.5), (), (invalid). An integral JSON number is a
    // 64-bit integer (type 4), any other a double (type 6).
    const QByteArray expected = hex("00000004"
                                    "00000002"
                                    "00000004 00 0000000000000001"
                                    "0000000a 00 00000002 0061"
                                    "00000001"
                                    "00000006 00 4004000000000000"
                                    "00000000"
                                    "00000001"
                                    "00000000 01");
    CObjectProvider provider;
    QCOMPARE(provider.byteArrayFromJson(array, names).toHex(' '), expected.toHex(' '));
    // An empty table is just its row count of zero.
    QCOMPARE(provider.byteArrayFromJson(QJsonArray()), hex("00000000"));
    // The codec reads the table back.
    const TRows rows = CConverter::parseData(provider.byteArrayFromJson(array, names));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).value(1).toString(), QString("a"));
}

void TestPageUtils::urlPaths_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("path");
    QTest::newRow("stream") << "rtsp://host:554/video/1/stream" << "video1stream";
    // Escapes are decoded and slashes removed, including a slash that came from an escape: "c%2Fd"
    // ends as "cd".
    QTest::newRow("escapes") << "http://host/a%20b/c%2Fd" << "a bcd";
    QTest::newRow("no path") << "http://host" << "";
    QTest::newRow("query dropped") << "http://host/x/y?z=1" << "xy";
}

void TestPageUtils::urlPaths()
{
    QFETCH(QString, url);
    QFETCH(QString, path);
    QCOMPARE(CObjectProvider().urlPath(url), path);
}

void TestPageUtils::sectionIconFallsBackToActivity()
{
    CObjectProvider provider;
    QCOMPARE(provider.sectionIcon("Persons"), QString("../../Images/Icons/Sections/Persons.svg"));
    QCOMPARE(provider.sectionIcon("NoSuchSection"), QString("../../Images/Icons/Sections/Activity.svg"));
    // An empty name falls back as well and does not produce a path ending in "/.svg".
    QCOMPARE(provider.sectionIcon(""), QString("../../Images/Icons/Sections/Activity.svg"));
}

void TestPageUtils::activityOperations_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    const QString script = "../../Images/Icons/White/EventScript.svg";
    QTest::newRow("1") << 1 << "../../Images/Icons/White/add.svg" << "Append data" << "#339966";
    QTest::newRow("3") << 3 << "../../Images/Icons/White/delete.svg" << "Remove data" << "#EE7E4E";
    QTest::newRow("7") << 7 << "../../Images/Icons/Grey/clear_grey.svg" << "Clear" << "#339966";
    QTest::newRow("9") << 9 << "../../Images/Icons/White/EventLeftOpen.svg" << "Change mode" << "#EE7E4E";
    // A known operation may still use the script icon, so that icon alone does not mark an
    // operation as unknown.
    QTest::newRow("10") << 10 << script << "Guard" << "#EE7E4E";
    // 12 is a gap between numbers that have a text, while 0, 21 and -1 lie outside them; all four
    // get the same icon, text and colour.
    QTest::newRow("12 unknown") << 12 << script << "Unknown operation" << "#EE7E4E";
    QTest::newRow("14") << 14 << "../../Images/Icons/White/EventOutsider.svg" << "Withdraw access" << "#EE7E4E";
    QTest::newRow("20") << 20 << script << "Exchange finished" << "#339966";
    QTest::newRow("0") << 0 << script << "Unknown operation" << "#EE7E4E";
    QTest::newRow("21") << 21 << script << "Unknown operation" << "#EE7E4E";
    QTest::newRow("-1") << -1 << script << "Unknown operation" << "#EE7E4E";
}

void TestPageUtils::activityOperations()
{
    QFETCH(int, operation);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, color);
    CObjectProvider provider;
    QCOMPARE(provider.operationIcon(operation), icon);
    QCOMPARE(provider.operationText(operation), text);
    QCOMPARE(provider.operationColor(operation), QColor(color));
}

void TestPageUtils::parameterHelpers()
{
    CObjectProvider provider;
    // The id exceeds 32 bits, so any step through a plain int would change it.
    const QVariantMap map { { "name", "Gate" }, { "id", 5000000000LL }, { "count", "12" }, { "bad", "x" } };
    QCOMPARE(provider.string(map, "name"), QString("Gate"));
    QCOMPARE(provider.string(map, "id"), QString("5000000000"));
    QVERIFY(provider.string(map, "absent").isEmpty());
    QCOMPARE(provider.int64(map, "id"), 5000000000LL);
    QCOMPARE(provider.int64(map, "count"), 12LL);
    // Text that is no number gives 0, just like an absent key, so callers cannot tell these apart
    // from a real 0.
    QCOMPARE(provider.int64(map, "bad"), 0LL);
    QCOMPARE(provider.int64(map, "absent"), 0LL);

    // The given list stays as it was and the longer one is returned: the first keeps its size of 1
    // while the second has 2. A caller that ignores the result loses the addition.
    const TParams collection = provider.appendParams(provider.createParamsCollection(), { { "a", 1 } });
    const TParams longer = provider.appendParams(collection, { { "b", 2 } });
    QCOMPARE(collection.size(), 1);
    QCOMPARE(longer.size(), 2);
    QCOMPARE(longer.last().value("b").toInt(), 2);
    QVERIFY(provider.createParams().isEmpty());

    CRpcServer *record = hub->rpcController()->createServer(3);
    // The rights are set directly on the record, without a connection. Values 1 and 2 make a
    // section available, 0 and 3 do not.
    record->rights = { { "Persons", 2 }, { "Posts", 1 }, { "Areas", 0 }, { "Scripts", 3 } };
    QVERIFY(provider.isAvailable(3, "Persons"));
    QVERIFY(provider.isAvailable(3, "Posts"));
    QVERIFY(!provider.isAvailable(3, "Areas"));
    QVERIFY(!provider.isAvailable(3, "Scripts"));
    // No server 4 exists in this hub, and an unknown server grants nothing.
    QVERIFY(!provider.isAvailable(4, "Persons"));
    QVERIFY(provider.isAvailableAny("Posts"));
    QVERIFY(!provider.isAvailableAny("Scripts"));
    QVERIFY(!provider.isAvailable(0, "Persons"));
    QVERIFY(!provider.isAvailable(1, ""));
    QVERIFY(!provider.isAvailableAny(""));
    // The provider was constructed without being given a hub, yet it has to find the one made by
    // init.
    QCOMPARE(provider.dataProvider(), static_cast<CAbstractDataProvider *>(hub));
    // The light hub has no helper-program clients.
    QVERIFY(!provider.twainProvider());
    QVERIFY(!provider.fingerPrintProvider());
}

void TestPageUtils::fingerprintAnswersForMissingInterface()
{
    CObjectProvider provider;
    // Negative, zero and larger numbers must behave alike, since no number may reach a reader that
    // is not there.
    for (int device : { -1, 0, 1, 7 }) {
        QVERIFY(provider.fp_getReaders().isEmpty());
        QVERIFY(!provider.fp_initReader(device));
        QVERIFY(!provider.fp_closeReader(device));
        QVERIFY(!provider.fp_isConfirmatable(device));
        QVERIFY(!provider.fp_isSuccess(device));
        // The one question answered with true: without the interface every device counts as being
        // in error, while the others answer false or empty.
        QVERIFY(provider.fp_isError(device));
        QVERIFY(provider.fp_getImage(device).isEmpty());
        QVERIFY(provider.fp_getMessage(device).isEmpty());
        QVERIFY(provider.fp_getTemplate(device).isEmpty());
        QVERIFY(provider.fp_getTemplatePack(device, "a", "b").isEmpty());
    }
}

void TestPageUtils::widenedWindowCentredOnScreen()
{
    QWidget window;
    // The odd width makes the rounding visible: 301 + 100 is 401, and half of that is 200 in
    // integer division.
    window.setGeometry(10, 20, 301, 200);
    // The helper is given the page but has to resize the window that contains it.
    QWidget page(&window);
    CObjectProvider provider;
    provider.changeWidgetWidth(&page, 100);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(window.geometry().size(), QSize(401, 200));
    // QRect::right() is left plus width minus one. On an area from 0 to 1919 the centre is 959, so
    // the window's left edge lands at 759.
    QCOMPARE(window.geometry().left(), (area.left() + area.right()) / 2 - 401 / 2);
    QCOMPARE(window.geometry().top(), (area.top() + area.bottom()) / 2 - 100);

    // A widget without a parent is left untouched, in size and in position.
    QWidget alone;
    alone.setGeometry(10, 20, 300, 200);
    provider.changeWidgetWidth(&alone, 100);
    QCOMPARE(alone.geometry(), QRect(10, 20, 300, 200));
}

void TestPageUtils::clipboardHoldsCopiedText()
{
    // The provider is a temporary that is gone before the check, so the text must be held by the
    // application's clipboard.
    CObjectProvider().copyToClipboard("card 0042");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("card 0042"));
}

void TestPageUtils::serversArrayOfTwoPeersInEachState()
{
    CObjectProvider provider;
    QCOMPARE(provider.serversArray(), QJsonArray());
    QCOMPARE(provider.server(), 0);

    CRpcController *controller = hub->rpcController();
    CTestPeer *active = RpcTest::startPeer();
    CTestPeer *silent = RpcTest::startPeer();
    QVERIFY(active && silent);
    peers << active << silent;
    // The second peer stops listening: its server stays in use without a session.
    silent->close();
    // The last argument keeps this server out of use, which is what separates state 0 from state 1
    // below.
    CRpcServer *unused = RpcTest::addServer(controller, 3, *silent, false);
    CRpcServer *waiting = RpcTest::addServer(controller, 5, *silent);
    CRpcServer *up = RpcTest::addServer(controller, 7, *active);
    unused->setName("Unused");
    waiting->setName("Waiting");
    up->setName("Up");

    // Builds the expected entry. The port is taken from the peer because it is not a fixed number.
    auto entry = [](int id, const char *name, const CTestPeer &peer, int state) {
        return QJsonObject { { "id", id }, { "name", name },
            { "description", "127.0.0.1:" + QString::number(peer.serverPort()) }, { "state", state } };
    };
    // No session exists yet, so a server in use shows 1 whether or not its peer listens, and
    // server() answers 0.
    QCOMPARE(provider.serversArray(),
        (QJsonArray { entry(3, "Unused", *silent, 0), entry(5, "Waiting", *silent, 1), entry(7, "Up", *active, 0 + 1) }));
    QCOMPARE(provider.server(), 0);

    // Both connections are only started here and complete in the event loop, which the waiting
    // check below keeps running. The first has no listener, so its state stays at 1.
    controller->createSocket(waiting);
    controller->createSocket(up);
    QTRY_VERIFY_WITH_TIMEOUT(up->isActive(), sessionTimeout);
    QCOMPARE(provider.serversArray(),
        (QJsonArray { entry(3, "Unused", *silent, 0), entry(5, "Waiting", *silent, 1), entry(7, "Up", *active, 2) }));
    // The current server is the one with an active session, not the first in the list.
    QCOMPARE(provider.server(), 7);
}

void TestPageUtils::exchangeAsPeerSeesIt()
{
    CTestPeer *peer = RpcTest::startPeer();
    QVERIFY(peer);
    peers << peer;
    CRpcServer *record = RpcTest::connectServer(hub->rpcController(), 4, *peer);
    QTRY_VERIFY_WITH_TIMEOUT(record->isActive(), sessionTimeout);

    CExecutor executor;
    // Of these three calls only the first may reach the peer, which the count of one export
    // confirms later.
    CObjectProvider::exportJsonTo(&executor, 4);
    CObjectProvider::exportJsonTo(&executor, 0);   // no server: nothing sent
    CObjectProvider::exportJsonTo(nullptr, 4);     // no executor: nothing sent
    const QString content = QString::fromUtf8(R"({"persons": ["Иванов"]})");
    // The explicit length keeps the zero byte and the tail in the file. Reading stops at the zero,
    // so the peer must receive the content without "tail".
    CObjectProvider::importJsonFile(&executor, 4, writeFile("persons.json", content.toUtf8() + QByteArray("\0tail", 5)));
    // A missing file is still sent, with empty content; the next call has no server and sends
    // nothing. That makes two imports in all.
    CObjectProvider::importJsonFile(&executor, 4, directory.filePath("missing.json"));
    CObjectProvider::importJsonFile(&executor, 0, directory.filePath("missing.json"));

    // The export was issued before the imports, so once both have arrived it can be checked
    // without another wait.
    QTRY_COMPARE(peer->frames("importJson(params)").size(), 2);
    const QList<CTestPeer::Frame> exports = peer->frames("exportJson(params)");
    QCOMPARE(exports.size(), 1);
    // The executor sends its map as the one element of the list "params".
    auto sent = [](const CTestPeer::Frame &frame) {
        return CPeerSectionStore::paramsList(frame.params.value("params").toByteArray());
    };
    // An export has no arguments but still sends one element, an empty map, not an empty list.
    QCOMPARE(sent(exports.first()), TParams { QVariantMap() });
    const QList<CTestPeer::Frame> imports = peer->frames("importJson(params)");
    QCOMPARE(sent(imports.at(0)), (TParams { { { "content", content } } }));
    QCOMPARE(sent(imports.at(1)), (TParams { { { "content", QString() } } }));
}

int main(int argc, char **argv)
{
    // Must exist before the tests touch widgets, the screen or the clipboard.
    QApplication app(argc, argv);
    TestSupport::showDebugLines(); // the provider's log is read by the tests
    TestPageUtils test;
    // qExec returns the number of failures, so the process exits with 0 only when every test
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageutils.moc"
