/*
 * Checks the RPC wire format from both ends: how a payload is laid out and compressed into a
 * frame, and how a byte stream is cut back into frames. Data goes from CRpcFrame::payload() or
 * query() through pack() into CRpcFrameReader::feed(), which hands out decoded frames and holds
 * back an unfinished rest. Damage comes in two grades: a bad block is dropped and reading goes on,
 * while an impossible length puts the reader into an error state until clear(). The last tests
 * cover error frames, whose texts may be translated while the numeric code stays the same. The
 * tests build their own readers, but the stored setting and the installed translator reach beyond
 * one test, so those are removed again.
 */
#include "allocationguard.h"
#include "cconverter.h"
#include "crpc.h"
#include "crpcframe.h"
#include "crpcframereader.h"

#include <QRegularExpression>
#include <QSettings>
#include <QTranslator>
#include <QtEndian>
#include <QtTest>

namespace {

// The text form with braces is 38 characters, so with a three-letter tag the fixed start of a
// payload is 41 bytes. The sizes in the tests below build on that.
const QUuid callUid("{12345678-9abc-def0-1234-56789abcdef0}");

// Gives a complete frame as it travels, length prefix included, so results can be joined or cut
// anywhere to imitate socket reads.
QByteArray message(
    const QByteArray &tag, const QByteArray &header = QByteArray(), const QByteArray &body = QByteArray())
{
    return CRpcFrame::pack(CRpcFrame::payload(tag, callUid, header, body));
}

// A payload of the given size: tag and uid, then filler bytes.
QByteArray payloadOfSize(int size)
{
    // Tag and uid make 41 bytes and the filler 8, so sizes up to 49 come out as asked and larger
    // ones stop at 49. The filler is zero, so a complete length field in it reads as an empty
    // header.
    return (QByteArray("RPL") + callUid.toString().toLatin1() + QByteArray(8, '\0')).left(size);
}

// Four bytes, signed, most significant byte first; negative values are allowed here on purpose to
// build broken streams.
QByteArray lengthPrefix(qint32 length)
{
    return CConverter::array(length);
}

} // namespace

// QtTest runs the private slots as tests, and a slot named like a test plus _data fills the table
// of rows that test is repeated for. A new test therefore has to be declared here as a private
// slot. Since the class lives in a source file, its moc output is included at the end.
class TestFrame : public QObject
{
    Q_OBJECT
private slots:
    void pingPayload();
    void packIsCompressedBlock();
    void reading_data();
    void reading();
    void payloads_data();
    void payloads();
    void validateTakesOneFrame();
    void limits_data();
    void limits();
    void errorStateNeedsClear();
    void maximumSizeSetting_data();
    void maximumSizeSetting();
    void uncompressIsBounded();
    void errorDescriptions_data();
    void errorDescriptions();
    void errorDescriptionIsTranslated();
    void accessErrorsByCode_data();
    void accessErrorsByCode();
};

void TestFrame::pingPayload()
{
    const QByteArray payload = CRpcFrame::query(callUid, "ping()", QVariantMap());
    // 3 bytes of tag, 38 of uid, 4 of header length, 6 for "ping()" and 4 for the empty map make
    // 55. The body has no length of its own: it is whatever follows the header.
    QCOMPARE(payload.size(), 55);
    QCOMPARE(payload,
        QByteArray("CMD{12345678-9abc-def0-1234-56789abcdef0}") + QByteArray::fromHex("00000006") + "ping()"
            + QByteArray::fromHex("00000000"));

    // The inner params are serialized before they go into the outer map, so the body holds one
    // serialization inside another. Parsing the body undoes only the outer one, which is why the
    // result is compared with this same map.
    const QVariantMap params { { "section", "Persons" },
        { "params", CConverter::array(TParams { { { ":id", 7 } } }) } };
    const QByteArray select = CRpcFrame::query(callUid, "selectData(section, params)", params);
    CRpcFrame frame;
    QVERIFY(CRpcFrame::parse(select, &frame));
    QCOMPARE(frame.tag, QByteArray("CMD"));
    QCOMPARE(frame.uid, callUid);
    QCOMPARE(frame.header, QByteArray("selectData(section, params)"));
    QCOMPARE(CConverter::parseParams(frame.body), params);
}

void TestFrame::packIsCompressedBlock()
{
    const QByteArray payload = CRpcFrame::query(callUid, "ping()", QVariantMap());
    const QByteArray frame = CRpcFrame::pack(payload);
    // The length prefix counts what follows it and not its own 4 bytes. After it come 4 bytes with
    // the uncompressed size, and the zlib stream starts at offset 8.
    QCOMPARE(CConverter::integer(frame), frame.size() - 4);
    QCOMPARE(qFromBigEndian<quint32>(frame.constData() + 4), quint32(payload.size()));
    QCOMPARE(frame.mid(8, 2).toHex(), QByteArray("78da")); // zlib stream, best compression
    QCOMPARE(qUncompress(frame.mid(4)), payload);
    // The same bytes as Qt's own compression at level 9, small or large, over and over.
    for (const QByteArray &data : { payload, QByteArray(300000, 'x') + payload, QByteArray(), payload }) {
        // Without a level, pack() has to match level 9. Going from small to large to empty and
        // back to small shows that no output depends on the data packed before it.
        const QByteArray packed = CRpcFrame::pack(data);
        QCOMPARE(packed.mid(4), qCompress(data, 9));
        QCOMPARE(CConverter::integer(packed), packed.size() - 4);
    }
    // Another level is Qt's compression at that level, whatever level the
    // frame before it had.
    const QByteArray large = QByteArray(300000, 'x') + payload;
    for (int level : { 1, 5, 9, 1, 5 }) {
        QCOMPARE(CRpcFrame::pack(large, level).mid(4), qCompress(large, level));
        QCOMPARE(CRpcFrame::pack(payload, level).mid(4), qCompress(payload, level));
    }
    QByteArray back;
    // uncompress() takes the block without the length prefix, hence mid(4); the declared size at
    // its start must stay in.
    QVERIFY(CRpcFrame::uncompress(frame.mid(4), CRpcFrameReader::defaultMaximumSize, &back));
    QCOMPARE(back, payload);
}

void TestFrame::reading_data()
{
    const QByteArray first = message("RPL", "one", "1");
    const QByteArray second = message("EVT", "Persons", CConverter::array(QVariantMap { { "id", 3 } }));
    const QByteArray third = message("NTF", {}, CConverter::array(QVariantMap { { "type", 1 } }));
    // Integer division may leave a remainder, so the last slice in the row below runs to the end
    // instead of taking a fixed size: 70 bytes would be cut into 23, 23 and 24.
    const int third1 = third.size() / 3;

    // Each entry of reads is one call of feed(), tags are the frames expected over all the calls
    // together, and left is the number of bytes still waiting afterwards.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QList<QByteArray>>("tags");
    QTest::addColumn<int>("left");

    QTest::newRow("three bytes") << QList<QByteArray> { first.left(3) } << QList<QByteArray> {} << 3;
    QTest::newRow("length only") << QList<QByteArray> { first.left(4) } << QList<QByteArray> {} << 4;
    QTest::newRow("partial frame") << QList<QByteArray> { first.left(10) } << QList<QByteArray> {} << 10;
    QTest::newRow("one frame") << QList<QByteArray> { first } << QList<QByteArray> { "RPL" } << 0;
    QTest::newRow("two frames in one read")
        << QList<QByteArray> { first + second } << QList<QByteArray> { "RPL", "EVT" } << 0;
    QTest::newRow("one frame over three reads")
        << QList<QByteArray> { third.left(third1), third.mid(third1, third1), third.mid(2 * third1) }
        << QList<QByteArray> { "NTF" } << 0;
    QTest::newRow("frame and a partial one")
        << QList<QByteArray> { first + second.left(7) } << QList<QByteArray> { "RPL" } << 7;
    // The first read ends after 2 of the 4 length bytes, and the second ends the same way inside
    // the next frame. A length may only be read once all 4 bytes are there.
    QTest::newRow("split inside the length")
        << QList<QByteArray> { first.left(2), first.mid(2) + second.left(2), second.mid(2) }
        << QList<QByteArray> { "RPL", "EVT" } << 0;
    // The prefix of 6 matches the 6 bytes that follow: a declared size of 255 and two bytes that
    // are no zlib stream. Because the length is right, the reader knows where the next frame
    // begins and can skip just this one.
    QTest::newRow("block that does not decompress is dropped")
        << QList<QByteArray> { lengthPrefix(6) + QByteArray::fromHex("000000ff0102") + first }
        << QList<QByteArray> { "RPL" } << 0;
    // A length of 0 is legal for the stream but leaves no room even for the declared size, so the
    // block is used up without giving a frame.
    QTest::newRow("empty block is dropped")
        << QList<QByteArray> { lengthPrefix(0) + first } << QList<QByteArray> { "RPL" } << 0;
    // This block decompresses well; it is the payload that is too short, as 43 bytes is the least
    // that is accepted.
    QTest::newRow("payload of 42 bytes is dropped")
        << QList<QByteArray> { CRpcFrame::pack(payloadOfSize(42)) + second } << QList<QByteArray> { "EVT" }
        << 0;
}

void TestFrame::reading()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QList<QByteArray>, tags);
    QFETCH(int, left);
    // One reader serves all the reads of a row, since the bytes of an unfinished frame have to
    // survive from one call to the next.
    CRpcFrameReader reader;
    QList<QByteArray> seen;
    for (const QByteArray &bytes : reads) {
        for (const CRpcFrame &frame : reader.feed(bytes))
            seen.append(frame.tag);
    }
    QCOMPARE(seen, tags);
    QCOMPARE(reader.bufferedSize(), left);
    // Dropped blocks must not count as a stream error, otherwise the good frame after them would
    // be lost too.
    QVERIFY(!reader.hasError());
}

void TestFrame::payloads_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("dispatched");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QByteArray>("body");

    const QByteArray head = QByteArray("RPL") + callUid.toString().toLatin1();
    // Rows with dispatched false expect no frame at all, so their remaining columns are
    // placeholders that payloads() never compares.
    QTest::newRow("42 bytes") << payloadOfSize(42) << false << 0 << QByteArray() << QByteArray();
    // With 43 or 44 bytes only 2 or 3 of the 4 header length bytes are there. Such a payload is
    // still delivered, with empty header and body.
    QTest::newRow("43 bytes") << payloadOfSize(43) << true << int(CRpcFrame::Reply) << QByteArray()
                              << QByteArray();
    QTest::newRow("44 bytes") << payloadOfSize(44) << true << int(CRpcFrame::Reply) << QByteArray()
                              << QByteArray();
    QTest::newRow("45 bytes, header length 0")
        << payloadOfSize(45) << true << int(CRpcFrame::Reply) << QByteArray() << QByteArray();
    QTest::newRow("reply") << CRpcFrame::payload("RPL", callUid, "id:Std\n&id\nname", "rows") << true
                           << int(CRpcFrame::Reply) << QByteArray("id:Std\n&id\nname") << QByteArray("rows");
    QTest::newRow("EVT is an event") << CRpcFrame::payload("EVT", {}, "Persons", "map") << true
                                     << int(CRpcFrame::Event) << QByteArray("Persons") << QByteArray("map");
    // Tags are compared with case, and a tag that is not recognised counts as a reply, so "evt"
    // must not end up as an event.
    QTest::newRow("evt is a reply") << CRpcFrame::payload("evt", {}, "Persons", "map") << true
                                    << int(CRpcFrame::Reply) << QByteArray("Persons") << QByteArray("map");
    QTest::newRow("NTF") << CRpcFrame::payload("NTF", {}, {}, "map") << true << int(CRpcFrame::Notify)
                         << QByteArray() << QByteArray("map");
    QTest::newRow("ERR") << CRpcFrame::payload("ERR", callUid, CConverter::array(0x1000003), "text") << true
                         << int(CRpcFrame::Error) << QByteArray::fromHex("01000003") << QByteArray("text");
    // The length claims 100 bytes but 5 are left, so the header takes all 5 and nothing remains
    // for the body.
    QTest::newRow("header length beyond the rest")
        << head + CConverter::array(100) + "abcde" << true << int(CRpcFrame::Reply) << QByteArray("abcde")
        << QByteArray();
    // A negative length counts as no header, and the 5 bytes after the length field become the
    // body.
    QTest::newRow("negative header length") << head + CConverter::array(-1) + "abcde" << true
                                            << int(CRpcFrame::Reply) << QByteArray() << QByteArray("abcde");
}

void TestFrame::payloads()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, dispatched);
    QFETCH(int, kind);
    QFETCH(QByteArray, header);
    QFETCH(QByteArray, body);

    // The same payload through the whole road: framed, fed, decoded.
    CRpcFrameReader reader;
    const QVector<CRpcFrame> frames = reader.feed(CRpcFrame::pack(payload));
    QCOMPARE(frames.size(), dispatched ? 1 : 0);
    // Leaves before first() is called, which must not be done on an empty vector.
    if (!dispatched)
        return;
    const CRpcFrame &frame = frames.first();
    QCOMPARE(int(frame.kind()), kind);
    QCOMPARE(frame.header, header);
    QCOMPARE(frame.body, body);
}

// validate() is the step that cuts one block off the front of a buffer. It changes both arguments
// when a frame is complete, and leaves the buffer as it was while the frame is incomplete.
void TestFrame::validateTakesOneFrame()
{
    const QByteArray first = message("RPL", "a", "b");
    const QByteArray second = message("RPL", "c", "d");
    QByteArray buffer = first.left(3);
    QByteArray block;
    QCOMPARE(CRpcFrameReader::validate(buffer, block), CRpcFrameReader::Incomplete);
    QCOMPARE(buffer, first.left(3));
    // One byte short of a whole frame is still incomplete, even though the length itself can be
    // read already.
    buffer = first.left(first.size() - 1);
    QCOMPARE(CRpcFrameReader::validate(buffer, block), CRpcFrameReader::Incomplete);
    QCOMPARE(buffer.size(), first.size() - 1);
    buffer = first + second;
    QCOMPARE(CRpcFrameReader::validate(buffer, block), CRpcFrameReader::Ready);
    // The block comes without its 4 length bytes, ready for uncompress(), and the buffer now
    // starts at the second frame's prefix.
    QCOMPARE(block, first.mid(4));
    QCOMPARE(buffer, second);
    buffer = lengthPrefix(-5) + "xxxxx";
    QCOMPARE(CRpcFrameReader::validate(buffer, block), CRpcFrameReader::Invalid);
}

void TestFrame::limits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fatal");
    const qint64 maximum = 1024;
    // A bad length is fatal because the start of the next frame can no longer be found, unlike a
    // bad block inside a correct length.
    QTest::newRow("negative length") << lengthPrefix(-1) << true;
    QTest::newRow("smallest negative length") << lengthPrefix(std::numeric_limits<qint32>::min()) << true;
    QTest::newRow("length above maximum") << lengthPrefix(qint32(maximum) + 1) << true;
    // The limit itself is allowed: 1024 passes and 1025 does not. The block is unfinished, so all
    // 12 bytes, 4 of prefix and 8 of data, stay buffered.
    QTest::newRow("length at maximum, incomplete")
        << lengthPrefix(qint32(maximum)) + QByteArray(8, '\0') << false;
    // The second number is the declared uncompressed size, 0x401 or 1025. Only 4 of the 100 block
    // bytes have arrived, so the reader has to refuse as soon as the size is readable, without
    // waiting for the rest.
    QTest::newRow("declared payload above maximum")
        << lengthPrefix(100) + QByteArray::fromHex("00000401") << true;
    QTest::newRow("declared payload at maximum")
        << lengthPrefix(100) + QByteArray::fromHex("00000400") << false;
}

void TestFrame::limits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fatal);
    CRpcFrameReader reader(1024);
    QVERIFY(reader.feed(bytes).isEmpty());
    QCOMPARE(reader.hasError(), fatal);
    // Nothing is kept once the stream is known to be broken.
    QCOMPARE(reader.bufferedSize(), fatal ? 0 : bytes.size());
}

void TestFrame::errorStateNeedsClear()
{
    CRpcFrameReader reader;
    const QByteArray good = message("RPL", "a", "b");
    // The frame ahead of the broken length is still delivered; the good one behind it is not, so
    // the count is 1.
    QCOMPARE(reader.feed(good + lengthPrefix(-1) + good).size(), 1);
    QVERIFY(reader.hasError());
    QVERIFY(!reader.errorString().isEmpty());
    // Even sound data is ignored in the error state. Only after clear() may a new stream be fed to
    // the same reader.
    QVERIFY(reader.feed(good).isEmpty());
    reader.clear();
    QVERIFY(!reader.hasError());
    QCOMPARE(reader.feed(good).size(), 1);
}

void TestFrame::maximumSizeSetting_data()
{
    // An invalid QVariant stands for a setting that is not there; the test then removes the key
    // instead of storing a value.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qint64>("maximum");
    QTest::newRow("missing") << QVariant() << CRpcFrameReader::defaultMaximumSize;
    QTest::newRow("one mebibyte") << QVariant(1048576) << qint64(1048576);
    QTest::newRow("text number") << QVariant("4096") << qint64(4096);
    QTest::newRow("zero") << QVariant(0) << CRpcFrameReader::defaultMaximumSize;
    QTest::newRow("negative") << QVariant(-5) << CRpcFrameReader::defaultMaximumSize;
    QTest::newRow("no number") << QVariant("large") << CRpcFrameReader::defaultMaximumSize;
}

void TestFrame::maximumSizeSetting()
{
    QFETCH(QVariant, value);
    QFETCH(qint64, maximum);
    {
        // The inner scope destroys this object before the limit is read, and QSettings writes
        // pending changes out when it is destroyed.
        QSettings settings("Tessarin", "Client");
        if (value.isValid())
            settings.setValue("rpc/maximumFrameSize", value);
        else
            settings.remove("rpc/maximumFrameSize");
    }
    QCOMPARE(CRpcFrameReader::configuredMaximumSize(), maximum);
    QCOMPARE(CRpcFrameReader(CRpcFrameReader::configuredMaximumSize()).maximumSize(), maximum);
    // The setting is stored outside the process, so it is taken away again; otherwise later
    // readers of the configured limit would see the last row's value.
    QSettings("Tessarin", "Client").remove("rpc/maximumFrameSize");
}

void TestFrame::uncompressIsBounded()
{
    // A block that lies about its size in either direction still gives what
    // its stream holds, and a small stream that declares a large payload does
    // not make room for the declared size.
    const QByteArray payload = CRpcFrame::payload("RPL", callUid, "h", "b");
    // qCompress() puts the uncompressed size in the first 4 bytes, big-endian. Overwriting just
    // those makes the block lie while its zlib stream stays intact.
    QByteArray block = qCompress(payload, 9);
    QByteArray out;
    {
        AllocationGuard guard(64 * 1024 * 1024);
        QVERIFY(guard.active);
        // 200 MiB is well above the guard's 64 MiB, so the declared size can't be used as the size
        // of the output buffer.
        qToBigEndian<quint32>(200 * 1024 * 1024, block.data());
        QVERIFY(CRpcFrame::uncompress(block, CRpcFrameReader::defaultMaximumSize, &out));
        QCOMPARE(out, payload);
    }
    // The opposite lie: 1 byte is declared, so output has to grow beyond the declared size to hold
    // the whole payload.
    qToBigEndian<quint32>(1, block.data());
    QVERIFY(CRpcFrame::uncompress(block, CRpcFrameReader::defaultMaximumSize, &out));
    QCOMPARE(out, payload);

    // A stream that inflates beyond the maximum is refused.
    QByteArray bomb = qCompress(QByteArray(1024 * 1024, '\0'), 9);
    // Declaring 16 bytes gets the block past a check of the declared size, so the limit has to be
    // kept during inflation: 1 MiB of zeros against 65536 bytes.
    qToBigEndian<quint32>(16, bomb.data());
    QVERIFY(!CRpcFrame::uncompress(bomb, 64 * 1024, &out));
    QVERIFY(out.isEmpty());
    QString why;
    QVERIFY(!CRpcFrame::uncompress(bomb, 64 * 1024, &out, &why));
    QVERIFY2(why.contains("past the limit of 65536"), qPrintable(why));
    CRpcFrameReader reader(64 * 1024);
    reader.setPeerName("server 7 (127.0.0.1:4000)");
    // The dropped frame is logged with its sender and the sizes.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QStringLiteral("a frame of %1 bytes from server 7 \\(127\\.0\\.0\\.1:4000\\) is dropped: "
                           "%2 compressed bytes inflate past the limit of 65536")
                .arg(bomb.size())
                .arg(bomb.size() - 4)));
    // An oversized result drops the frame but is no stream error, because the length prefix was
    // right. The same reader is therefore used again for the next case.
    QVERIFY(reader.feed(CConverter::array(bomb.size()) + bomb).isEmpty());
    QVERIFY(!reader.hasError());
    // A frame that does not decompress is logged as such; reading goes on.
    const QByteArray garbage = QByteArray::fromHex("00000010deadbeef");
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("a frame of 8 bytes from server 7 .* do not decompress"));
    const QByteArray good = CRpcFrame::pack(payload);
    QCOMPARE(reader.feed(CConverter::array(garbage.size()) + garbage + good).size(), 1);

    // Inflating stops at the limit: a payload of exactly the limit is whole,
    // one byte more is refused, and no more than the limit is ever made room for.
    for (const int size : { 1024 * 1024, 1024 * 1024 + 1, 64 * 1024 * 1024 }) {
        // Declared as 16 bytes, under a limit of 1 MB.
        QByteArray stream = qCompress(QByteArray(size, 'z'), 9);
        qToBigEndian<quint32>(16, stream.data());
        AllocationGuard guard(8 * 1024 * 1024);
        QVERIFY(guard.active);
        QCOMPARE(CRpcFrame::uncompress(stream, 1024 * 1024, &out), size == 1024 * 1024);
        // On refusal the output must be empty, not the part inflated so far; out still held the
        // result of the previous round.
        QCOMPARE(out.size(), size == 1024 * 1024 ? size : 0);
    }

    // Truncated and garbage streams.
    QVERIFY(!CRpcFrame::uncompress(qCompress(payload).left(12), CRpcFrameReader::defaultMaximumSize, &out));
    QVERIFY(!CRpcFrame::uncompress(QByteArray::fromHex("00000010deadbeef"), 1024, &out));
    QVERIFY(!CRpcFrame::uncompress(QByteArray::fromHex("0000"), 1024, &out));
}

void TestFrame::errorDescriptions_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("0") << 0x0 << QByteArray("No error");
    QTest::newRow("1") << 0x1 << QByteArray("Inappropriate version");
    QTest::newRow("2") << 0x2 << QByteArray("Auth error");
    QTest::newRow("0x1000002") << 0x1000002 << QByteArray("No access");
    QTest::newRow("0x1000003") << 0x1000003 << QByteArray("Unknown function");
    QTest::newRow("0x1000004") << 0x1000004 << QByteArray("Unknown target");
    QTest::newRow("0x1000005") << 0x1000005 << QByteArray("Unknown query");
    QTest::newRow("0x1000006") << 0x1000006 << QByteArray("Empty params");
    QTest::newRow("0x1000007") << 0x1000007 << QByteArray("Bad params");
    QTest::newRow("0x1000008") << 0x1000008 << QByteArray("Bad format");
    QTest::newRow("0x1000009") << 0x1000009 << QByteArray("Bad result");
    QTest::newRow("0x100000A") << 0x100000A << QByteArray("Internal error");
    QTest::newRow("0xAFFFFFF") << 0xAFFFFFF << QByteArray("Unknown error");
    // Codes without a description of their own fall back to the body sent by the server. 0x1000001
    // is one of them, although its neighbours from 0x1000002 on have fixed texts.
    QTest::newRow("5: the body") << 5 << QByteArray("server text");
    QTest::newRow("0x1000001: the body") << 0x1000001 << QByteArray("server text");
    QTest::newRow("-1: the body") << -1 << QByteArray("server text");
}

void TestFrame::errorDescriptions()
{
    QFETCH(int, code);
    QFETCH(QByteArray, text);
    QCOMPARE(CRpc::errorDescription(code, "server text"), text);
    // An error frame carries its code as 4 bytes in the header and the fallback text in the body,
    // so errorText() has to agree with errorDescription() called on those two.
    const CRpcFrame frame { "ERR", callUid, CConverter::array(code), "server text" };
    QCOMPARE(frame.errorCode(), code);
    QCOMPARE(frame.errorText(), text);
    // An unknown code with an empty body gives an empty text, not a general message.
    QCOMPARE(CRpc::errorDescription(123456, QByteArray()), QByteArray());
}

namespace {

// Translates just two error texts, and only in the context "QObject", so a text looked up under
// another context would stay untranslated and fail the test.
class TestTranslator : public QTranslator
{
public:
    // QTranslator reports itself empty when no translation file is loaded. The texts here are in
    // code, so it has to say otherwise to be treated as a real translation.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (QByteArray(context) == "QObject" && QByteArray(sourceText) == "Unknown function")
            return QStringLiteral("Неизвестная функция");
        if (QByteArray(context) == "QObject" && QByteArray(sourceText) == "No access")
            return QStringLiteral("Нет доступа");
        // A null string tells Qt that there is no translation here, and the source text is used in
        // the end.
        return QString();
    }
};

} // namespace

void TestFrame::errorDescriptionIsTranslated()
{
    TestTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The translation is looked up during this call, so the translator must be installed by now.
    // The result is UTF-8 bytes and no longer depends on the translator once it is removed.
    const QByteArray text = CRpc::errorDescription(0x1000003, "fallback");
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(QString::fromUtf8(text), QStringLiteral("Неизвестная функция"));
}

void TestFrame::accessErrorsByCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("access");
    // The code alone decides here; the body is arbitrary and must not matter.
    QTest::newRow("no access") << 0x1000002 << QByteArray("whatever") << true;
    QTest::newRow("server's own access denied") << 5 << QByteArray("Access denied\0") << true;
    QTest::newRow("unknown function") << 0x1000003 << QByteArray() << false;
    // Beginning with the words "Access denied" is not enough when the code is not the one for
    // missing access.
    QTest::newRow("other text") << 5 << QByteArray("Access denied for now") << false;
}

void TestFrame::accessErrorsByCode()
{
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    QFETCH(bool, access);
    // Translated, the text of "No access" no longer says so; the code does.
    TestTranslator translator;
    QCoreApplication::installTranslator(&translator);
    CRpcFrame frame;
    QVERIFY(CRpcFrame::parse(CRpcFrame::payload("ERR", callUid, CConverter::array(code), body), &frame));
    // Fetched while the translator is active, so for 0x1000002 the text handed to isAccessError()
    // is the Russian one and only the header can identify the error.
    const QByteArray data = frame.errorText();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(CRpc::errorCode(frame.header), code);
    QCOMPARE(CRpc::isAccessError(frame.header, data), access);
    if (code == 0x1000002)
        QCOMPARE(QString::fromUtf8(data), QStringLiteral("Нет доступа"));
}

// Returns the result of qExec(), which is 0 when all tests pass. The translator tests need a
// QCoreApplication, and none is created here, so the caller must have one before calling.
int runFrameTests(int argc, char **argv)
{
    TestFrame test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_frame.moc"
