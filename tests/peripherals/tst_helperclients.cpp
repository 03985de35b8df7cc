/*
 * Drives the fingerprint and scanner clients against a scripted helper program and checks the
 * signals, states and request bytes that result. Typically a test writes the script, starts an
 * exchange with createTemplates() or begin(), waits for a signal, then compares what the helper
 * wrote down. The HelperFolder is declared before the client, so that TMPDIR is set when the
 * helper starts and the folder outlives the client. To show that something does not happen, tests
 * wait for a later event, such as a following frame, the link's release or a disconnection, rather
 * than for a fixed pause.
 */
#include "tst_helperclients.h"

#include "cfingerprintprovider.h"
#include "chelperlink.h"
#include "ctwainprovider.h"
#include "filepicker.h"
#include "peripheralstest.h"

#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QtTest>

using namespace PeripheralsTest;

namespace {

constexpr int linkWait = 5000; // start, the 1000 ms delay, connection and answer

QByteArray templatesData(const QVariantMap &map)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The stream format is fixed, so the bytes do not change with the Qt version the tests are
    // built with.
    stream.setVersion(18);
    stream << map;
    return data;
}

// The chunks the helper writes after each request, one list per request.
QJsonObject replying(std::initializer_list<QJsonArray> perRequest)
{
    QJsonArray replies;
    for (const QJsonArray &chunks : perRequest)
        replies.append(chunks);
    return { { QStringLiteral("replies"), replies } };
}

// Records the fingerprint client's signals by name, in order.
QStringList *recordFingerPrint(CFingerPrintProvider &client, QObject *context)
{
    // The list belongs to the context object and is deleted with it; the returned pointer must not
    // be used after that.
    auto *names = new QStringList;
    QObject::connect(context, &QObject::destroyed, [names] { delete names; });
    QObject::connect(&client, &CFingerPrintProvider::needPressFinger, context, [names] { names->append("press"); });
    QObject::connect(&client, &CFingerPrintProvider::needRiseFinger, context, [names] { names->append("rise"); });
    QObject::connect(&client, &CFingerPrintProvider::createFingerError, context, [names] { names->append("error"); });
    QObject::connect(&client, &CFingerPrintProvider::createFingerSuccess, context, [names] { names->append("success"); });
    QObject::connect(&client, &CFingerPrintProvider::moduleFingerError, context, [names] { names->append("module"); });
    return names;
}

QString fakeProgram(const char *program)
{
    return CHelperLink::programPath(QLatin1String(program));
}

// Whether the client's link to the helper has been closed and released:
// nothing of that program run can reach the client any more.
bool linkReleased(const QObject &client)
{
    return client.findChildren<CHelperLink *>().isEmpty();
}

} // namespace

void TestHelperClients::initTestCase()
{
    // A run that ended inside missingProgram() left the programs renamed.
    for (const char *program : { CFingerPrintProvider::program, CTwainProvider::program }) {
        // rename() does not overwrite: if both names exist, the program in place is kept and the
        // check below passes.
        if (QFile::exists(fakeProgram(program) + ".away"))
            QFile::rename(fakeProgram(program) + ".away", fakeProgram(program));
        QVERIFY2(QFile::exists(fakeProgram(program)), qPrintable(fakeProgram(program)));
    }
}

void TestHelperClients::cleanup()
{
    // Runs after each test function, also after one that stopped at a failed check, so that a
    // picker set by scannerImageFromFile() never reaches the next test.
    FilePicker::setPicker(nullptr);
}

// Five frames arrive in one write, so the client has to split them itself. Code 5 is told as a
// press, 6 as a rise, 2 as an error that does not end the exchange, and -1 brings the templates.
void TestHelperClients::fingerPrintSignalsAnswersInOrder()
{
    HelperFolder folder;
    const QByteArray answers = answerFrame(5) + answerFrame(6) + answerFrame(2)
        + answerFrame(-1, templatesData({ { "ZkTeco", QByteArray("zk-template") } })) + answerFrame(5);
    folder.writeScript(replying({ QJsonArray { chunk(answers) } }));
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    client.createTemplates(QStringLiteral("ZkTeco"));
    QTRY_COMPARE_WITH_TIMEOUT(names->size(), 4, linkWait);
    // The templates answer closes the link: the press after it is never read,
    // up to the link's release.
    QTRY_VERIFY_WITH_TIMEOUT(linkReleased(client), linkWait);
    QCOMPARE(*names, QStringList({ "press", "rise", "error", "success" }));
    // The length is given because the text holds zero bytes: 3 for "TSK", 4 for the length field
    // and 6 for the name make 13.
    QCOMPARE(folder.received(), QByteArray("TSK\x00\x00\x00\x06ZkTeco", 13));
    const QVariantMap templates = client.templates();
    // The map has a key for each of the four vendors though one was answered; the other three hold
    // invalid values.
    QCOMPARE(templates.keys(), QStringList({ "Anviz", "Dahua", "Hikvision", "ZkTeco" }));
    QCOMPARE(templates.value("ZkTeco").toByteArray(), QByteArray("zk-template"));
    QVERIFY(!templates.value("Hikvision").isValid());
    QVERIFY(!templates.value("Anviz").isValid());
    QVERIFY(!templates.value("Dahua").isValid());
    QVERIFY(client.isReady());
}

// The frame is 9 bytes long: "ASW", four length bytes, the code and one data byte. Cutting it
// after 6 leaves the first piece one byte short of a full length, so the client must wait for more
// before it can even tell the frame's size. The 300 ms between the pieces keep them from being
// read together.
void TestHelperClients::fingerPrintAnswerInTwoPieces()
{
    HelperFolder folder;
    const QByteArray press = answerFrame(5, "x");
    // The rise after the press tells that both pieces have been read.
    folder.writeScript(replying({ QJsonArray { chunk(press.left(6)), chunk(press.mid(6), 300), chunk(answerFrame(6), 100) } }));
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    client.createTemplates(QStringLiteral("Dahua"));
    QTRY_VERIFY_WITH_TIMEOUT(names->contains("rise"), linkWait);
    QCOMPARE(*names, QStringList({ "press", "rise" }));
}

void TestHelperClients::fingerPrintOversizedFrameIsRefused()
{
    HelperFolder folder;
    // A frame announcing FFFFFFF0 bytes, then the valid ones.
    const QByteArray oversized = QByteArray::fromHex("415357fffffff005") + QByteArray(64, 'x');
    // The 100 ms delay lets the client refuse the first chunk before the valid frames arrive.
    folder.writeScript(replying({ QJsonArray { chunk(oversized), chunk(answerFrame(5) + answerFrame(6), 100) } }));
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    // The test fails if this warning does not come, so it also proves the refusal. The limit in
    // the text is 64 MiB.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("announcing more than 67108864 bytes refused"));
    client.createTemplates(QStringLiteral("Dahua"));
    // One press and one rise are expected, both from the valid frames. The code 05 inside the
    // refused frame must not add a press, and the refusal must leave the link open for what
    // follows.
    QTRY_COMPARE_WITH_TIMEOUT(*names, QStringList({ "press", "rise" }), linkWait);
}

// Both runs answer from the same single list, because each helper process counts its requests from
// zero.
void TestHelperClients::fingerPrintRestartEndsTheRunningProgram()
{
    HelperFolder folder;
    // Each run presses 1500 ms after its request, then has the finger risen;
    // the first run never gets there.
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(5), 1500), chunk(answerFrame(6)) } }));
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    QByteArray receivedAtPress; // what the helpers had been asked when the first press came
    QObject::connect(&client, &CFingerPrintProvider::needPressFinger, &context, [&] {
        // Just the first press is recorded; a later one must not hide that it came too early.
        if (receivedAtPress.isEmpty())
            receivedAtPress = folder.received();
    });
    client.createTemplates(QStringLiteral("A"));
    // The second call waits until the first run has its request. Otherwise the first program could
    // be ended before it was asked, and its pending press would not be tested.
    QTRY_VERIFY_WITH_TIMEOUT(folder.received().endsWith("A"), linkWait);
    client.createTemplates(QStringLiteral("B"));
    // The second run's rise comes after everything its run sent; a press of the
    // first run would have come before the second run was asked.
    QTRY_VERIFY_WITH_TIMEOUT(names->contains("rise"), 2 * linkWait);
    QCOMPARE(*names, QStringList({ "press", "rise" }));
    QVERIFY(receivedAtPress.endsWith("B"));
    QCOMPARE(folder.starts(), 2);
    // The helper appends to its file, so both requests stand in it, 8 bytes each. The literals are
    // split after \x01 because a hexadecimal escape would take the following A or B as another
    // digit.
    QCOMPARE(folder.received(), QByteArray("TSK\x00\x00\x00\x01" "ATSK\x00\x00\x00\x01" "B", 16));
}

void TestHelperClients::fingerPrintUnreadableTemplatesFail()
{
    HelperFolder folder;
    // The four FF bytes stand where a serialized map has its entry count, and the few bytes after
    // them cannot supply that many entries. The answer is then told as an error, and no templates
    // are kept.
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(-1, "\xff\xff\xff\xff not a map")) } }));
    CFingerPrintProvider client;
    QSignalSpy failed(&client, &CFingerPrintProvider::createFingerError);
    QSignalSpy succeeded(&client, &CFingerPrintProvider::createFingerSuccess);
    client.createTemplates(QStringLiteral("Anviz"));
    QVERIFY(failed.wait(linkWait));
    QCOMPARE(succeeded.count(), 0);
    QVERIFY(client.templates().isEmpty());
}

void TestHelperClients::fingerPrintLateListenerIsAnError()
{
    HelperFolder folder;
    // The server would open after 10 s, far later than the client tries to connect.
    folder.writeScript({ { "listenDelay", 10000 } });
    CFingerPrintProvider client;
    QSignalSpy failed(&client, &CFingerPrintProvider::moduleFingerError);
    // The wait below lasts up to 10 s, which is too close to the server's opening to tell a
    // refusal from a late connection; the measured time settles that.
    QElapsedTimer clock;
    clock.start();
    client.createTemplates(QStringLiteral("ZkTeco"));
    QVERIFY(failed.wait(2 * linkWait));
    // Refused at the connection, long before the server opened.
    QVERIFY2(clock.elapsed() < 9900, qPrintable(QString::number(clock.elapsed())));
}

void TestHelperClients::fingerPrintDisconnectSignalsNothing()
{
    HelperFolder folder;
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(5)), QJsonObject { { "close", true }, { "delay", 50 } } } }));
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    client.createTemplates(QStringLiteral("ZkTeco"));
    // The link exists as soon as createTemplates() returns, so the spy can be attached before any
    // event is handled.
    CHelperLink *link = client.findChild<CHelperLink *>();
    QVERIFY(link);
    // Connected after the client's own handler: when it is told, the client
    // has handled the disconnection.
    QSignalSpy disconnected(link, &CHelperLink::disconnected);
    QTRY_COMPARE_WITH_TIMEOUT(*names, QStringList({ "press" }), linkWait);
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, linkWait);
    // Compared again because the first comparison passes before the disconnection, which the
    // helper makes 50 ms after the press.
    QCOMPARE(*names, QStringList({ "press" }));
}

void TestHelperClients::fingerPrintWriteTimeoutClosesSilently()
{
    HelperFolder folder;
    // The helper accepts the connection but leaves the bytes unread, so the client's write cannot
    // finish.
    folder.writeScript({ { "read", false } });
    CFingerPrintProvider client;
    QObject context;
    QStringList *names = recordFingerPrint(client, &context);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("was not written within 1000 ms"));
    // More than the socket's buffers hold while nobody reads.
    client.createTemplates(QString(8 * 1024 * 1024, QLatin1Char('v')));
    // The write gives up and the link is closed and released: nothing of it
    // can be told any more.
    QTRY_VERIFY_WITH_TIMEOUT(linkReleased(client), 3 * linkWait);
    // Not even the module error is told here, unlike when the connection is refused.
    QVERIFY(names->isEmpty());
}

void TestHelperClients::missingProgram()
{
    HelperFolder folder;
    const QString fingerPrint = fakeProgram(CFingerPrintProvider::program);
    const QString scanner = fakeProgram(CTwainProvider::program);
    // The programs are moved aside under a name that initTestCase() looks for, so a run that is
    // cut short here can be repaired by the next.
    QVERIFY(QFile::rename(fingerPrint, fingerPrint + ".away"));
    QVERIFY(QFile::rename(scanner, scanner + ".away"));
    CFingerPrintProvider fingerClient;
    QSignalSpy failed(&fingerClient, &CFingerPrintProvider::moduleFingerError);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is missing"));
    fingerClient.createTemplates(QStringLiteral("ZkTeco"));
    // Counted without running the event loop: the error must be told within createTemplates()
    // itself.
    const int failures = failed.count();
    CTwainProvider scanClient;
    QSignalSpy errors(&scanClient, &CTwainProvider::error);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("is missing"));
    const bool begun = scanClient.begin();
    // Both programs are put back before the results are compared, since a failed comparison leaves
    // the function at once and would leave the later tests without helpers. That is why the
    // results are held in variables until here.
    QFile::rename(fingerPrint + ".away", fingerPrint);
    QFile::rename(scanner + ".away", scanner);
    QCOMPARE(failures, 1);
    // begin() returns true even though no program could be started; the failure is told through
    // the error signal and the Idle state.
    QVERIFY(begun);
    // No link was made: no program can start later and nothing more is told.
    QVERIFY(linkReleased(fingerClient));
    QVERIFY(linkReleased(scanClient));
    QCOMPARE(scanClient.state(), int(CTwainProvider::Idle));
    // Told as the fingerprint client tells it.
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().first().toString(), QString("The scanner program is missing"));
    QCOMPARE(folder.starts(), 0);
}

void TestHelperClients::scannerSources_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariantList>("sources");
    // Items end with a semicolon, and the part after the comma is the source.
    QTest::newRow("two scanners") << QByteArray("Scanner A,1;Scanner B,2;") << QVariantList { "1", "2" };
    // One part or three parts make no source, so both items are skipped.
    QTest::newRow("no item of two parts") << QByteArray("lonely;a,b,c;") << QVariantList();
    // The explicit length keeps the bytes after the zero byte in the test data: 10 before it, the
    // zero itself and 8 after it make 19.
    QTest::newRow("text ends at the zero byte") << QByteArray("Flatbed,7;\0Ghost,8;", 19) << QVariantList { "7" };
    // Empty parts are dropped before the parts are counted. ",3" and "Cam," are left with one part
    // and skipped, while "Desk,,4" is left with "Desk" and "4" and gives source 4.
    QTest::newRow("empty parts") << QByteArray(",3;Cam,;;Desk,,4;") << QVariantList { "4" };
}

void TestHelperClients::scannerSources()
{
    QFETCH(QByteArray, text);
    QFETCH(QVariantList, sources);
    HelperFolder folder;
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(1, text)) } }));
    CTwainProvider client;
    QSignalSpy connected(&client, &CTwainProvider::connected);
    QVERIFY(client.begin());
    QVERIFY(connected.wait(linkWait));
    QCOMPARE(client.sourses(), sources);
    QCOMPARE(client.state(), int(CTwainProvider::Ready));
    // The request has 12 bytes: "TSK", the length 4, the command byte 2 and a block of four zero
    // bytes. The length counts the block but not the command byte.
    QCOMPARE(folder.received(), QByteArray("TSK\x00\x00\x00\x04\x02\x00\x00\x00\x00", 12));
}

void TestHelperClients::scannerScansOnlyWhenReady()
{
    HelperFolder folder;
    const QByteArray scan = jpeg(rowRamp(QSize(40, 60)));
    // The sources answer is held back 300 ms so that the Busy state lasts long enough to be seen
    // by the polling below.
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(1, "Flatbed,1;"), 300) },
        QJsonArray { chunk(answerFrame(1, scan)) } }));
    CTwainProvider client;
    QSignalSpy connected(&client, &CTwainProvider::connected);
    QSignalSpy completed(&client, &CTwainProvider::complited);
    QVERIFY(client.begin());
    QVERIFY(!client.scan()); // not connected yet: nothing is sent
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), int(CTwainProvider::Busy), linkWait); // sources asked
    QVERIFY(!client.begin());
    QVERIFY(connected.wait(linkWait));
    // Exactly the sources request has arrived, so the scan() refused earlier was neither sent nor
    // kept for later.
    QCOMPARE(folder.received().size(), 12);
    QVERIFY(client.scan(1, false, 600, true));
    QCOMPARE(client.state(), int(CTwainProvider::Busy));
    QVERIFY(!client.scan());
    QVERIFY(completed.wait(linkWait));
    QCOMPARE(client.state(), int(CTwainProvider::Ready));
    // The image is the hexadecimal text of the JPEG bytes as received, not encoded again.
    QCOMPARE(client.image(), QString::fromLatin1(scan.toHex()));
    // The first 12 bytes are the sources request. The rest can be compared without waiting,
    // because the helper records a request before it answers it.
    QCOMPARE(folder.received().mid(12), scannerTaskFrame(3, { { "source", 1 }, { "resolution", 600 }, { "ui", true }, { "mode", 0 } }));
    client.cancel();
    // cancel() returns to Idle and also forgets the sources and the image.
    QCOMPARE(client.state(), int(CTwainProvider::Idle));
    QVERIFY(client.sourses().isEmpty());
    QVERIFY(client.image().isEmpty());
}

void TestHelperClients::scannerCommandFailure()
{
    HelperFolder folder;
    // Code 0 reports a failed command. Its data is the message up to the first zero byte, so " and
    // more" must not show up in the error text.
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(0, QByteArray("Paper jam\0 and more", 19))) } }));
    CTwainProvider client;
    QSignalSpy errors(&client, &CTwainProvider::error);
    QVERIFY(client.begin());
    QVERIFY(errors.wait(linkWait));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Command not executed: Paper jam"));
    // A failed command does not bring the client back to Ready or Idle: it stays Busy and goes on
    // refusing scans.
    QCOMPARE(client.state(), int(CTwainProvider::Busy));
    QVERIFY(!client.scan());
}

// Two answers arrive in one write, but the second is not handled by itself: connected comes once,
// with source 1 and never 2. The fingerprint client differs, as it works through all frames it
// finds.
void TestHelperClients::scannerHandlesOneFramePerNotification()
{
    HelperFolder folder;
    // The helper then drops the connection: the client is told so after
    // it has had every byte sent before.
    folder.writeScript(replying({ QJsonArray { chunk(answerFrame(1, "A,1;") + answerFrame(1, "B,2;")),
        QJsonObject { { "close", true }, { "delay", 100 } } } }));
    CTwainProvider client;
    QSignalSpy connected(&client, &CTwainProvider::connected);
    QSignalSpy errors(&client, &CTwainProvider::error);
    QVariantList sources;
    // Copied while the signal is being delivered, so the comparison does not depend on what the
    // disconnection does to the client's list.
    QObject::connect(&client, &CTwainProvider::connected, &client, [&] { sources = client.sourses(); });
    QVERIFY(client.begin());
    QVERIFY(connected.wait(linkWait));
    // The error may already have come during the wait before, and wait() returns true just for a
    // new signal, so the count is looked at first.
    QVERIFY(errors.count() == 1 || errors.wait(linkWait));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Remote host disconneced"));
    QCOMPARE(connected.count(), 1);
    QCOMPARE(sources, QVariantList { "1" });
}

// Three ways to lose the helper that must look the same to the caller: it is not listening yet, it
// drops the connection, or its process ends.
void TestHelperClients::scannerLateListenerAndDisconnect_data()
{
    QTest::addColumn<QJsonObject>("script");
    QTest::newRow("late listener") << QJsonObject { { "listenDelay", 3000 } };
    QTest::newRow("disconnect") << replying({ QJsonArray { QJsonObject { { "close", true } } } });
    QTest::newRow("program ends") << replying({ QJsonArray { QJsonObject { { "exit", true } } } });
}

void TestHelperClients::scannerLateListenerAndDisconnect()
{
    QFETCH(QJsonObject, script);
    HelperFolder folder;
    folder.writeScript(script);
    CTwainProvider client;
    QSignalSpy errors(&client, &CTwainProvider::error);
    QVERIFY(client.begin());
    QVERIFY(errors.wait(linkWait));
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Remote host disconneced"));
    // Idle matters for the next step, because begin() is refused while the client is Busy.
    QCOMPARE(client.state(), int(CTwainProvider::Idle));
    // The link is gone: a new one can start.
    QVERIFY(client.begin());
    client.cancel();
}

void TestHelperClients::scannerImageFromFile()
{
    HelperFolder folder;
    const QByteArray scan = jpeg(rowRamp(QSize(30, 30)));
    QFile file(folder.path("scan.jpg"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(scan);
    // Closing writes the buffered bytes out, so the client reads the whole picture.
    file.close();
    // The picker lambda captures nothing, so the path it returns and the texts it is given pass
    // through static variables.
    static QString chosen;
    static QString caption;
    static QString filter;
    chosen = file.fileName();
    FilePicker::setPicker([](FilePicker::Mode, const QString &title, const QString &, const QString &filters) {
        caption = title;
        filter = filters;
        return chosen;
    });
    CTwainProvider client;
    QSignalSpy completed(&client, &CTwainProvider::complited);
    QVERIFY(client.beginFromFile());
    // Checked without waiting: the file is read and the signal sent before beginFromFile()
    // returns.
    QCOMPARE(completed.count(), 1);
    QCOMPARE(client.state(), int(CTwainProvider::Ready));
    QCOMPARE(client.image(), QString::fromLatin1(scan.toHex()));
    QCOMPARE(caption, QStringLiteral("Select image"));
    QCOMPARE(filter, QStringLiteral("JPEG files (*.jpg *.jpeg)"));

    // A file that cannot be opened still makes beginFromFile() return true, but there is no second
    // signal and the image read before is kept. The return value alone therefore does not tell
    // that a picture was loaded.
    chosen = folder.path("absent.jpg");
    QVERIFY(client.beginFromFile());
    QCOMPARE(completed.count(), 1);
    QCOMPARE(client.image(), QString::fromLatin1(scan.toHex()));
}
