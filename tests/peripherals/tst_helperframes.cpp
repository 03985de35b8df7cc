/*
 * Checks the byte frames exchanged with the helper programs, using buffers in memory alone.
 * Requests are built by the frame functions and compared byte for byte. Answers are fed piece by
 * piece into one buffer from which takeHelperAnswer removes whole frames, as a reader of a stream
 * would do. The last test sends far more data than one frame may hold and watches how large that
 * buffer grows.
 */
#include "tst_helperframes.h"

#include "helperframes.h"
#include "peripheralstest.h"

#include <QtTest>

using PeripheralsTest::answerFrame;

// Both requests open with TSK and a four-byte big-endian count. For the scanner that count covers
// the map block but not the command byte before it, so the empty map gives 4 while five bytes
// follow.
void TestHelperFrames::requestFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // The length 12 is passed because a QByteArray made from a plain literal would end at the
    // first zero byte. The literal is split after \x05 because the A behind it would be read as
    // another hex digit.
    QTest::newRow("five characters") << fingerPrintTaskFrame("ABCDE") << QByteArray("TSK\x00\x00\x00\x05" "ABCDE", 12);
    // The count is of UTF-16 code units, the text goes in UTF-8.
    QTest::newRow("Cyrillic text") << fingerPrintTaskFrame(QString::fromUtf8("Жук"))
                                   << QByteArray("TSK\x00\x00\x00\x03", 7) + QString::fromUtf8("Жук").toUtf8();
    QTest::newRow("empty map") << scannerTaskFrame(2, QVariantMap())
                               << QByteArray("TSK\x00\x00\x00\x04\x02\x00\x00\x00\x00", 12);
    // The acquire map from the greatest key down: ui, source, resolution, mode.
    QByteArray block = QByteArray::fromHex("00000004");
    // Each entry is the key's length in bytes, the key in UTF-16, then a QVariant: four bytes of
    // type, one null flag and the value. Here that is 4 bytes of key, type 1 for bool, flag 00 and
    // value 01.
    block += QByteArray::fromHex("00000004") + QByteArray("\x00u\x00i", 4) + QByteArray::fromHex("000000010001");
    block += QByteArray::fromHex("0000000c") + QByteArray("\x00s\x00o\x00u\x00r\x00" "c\x00" "e", 12)
        + QByteArray::fromHex("000000020000000001");
    // Ten characters make 20 bytes, hence 14 in hex, and the value 300 is 12c as a four-byte int.
    block += QByteArray::fromHex("00000014") + QByteArray("\x00r\x00" "e\x00s\x00o\x00l\x00u\x00t\x00i\x00o\x00n", 20)
        + QByteArray::fromHex("00000002000000012c");
    block += QByteArray::fromHex("00000008") + QByteArray("\x00m\x00o\x00" "d\x00" "e", 8)
        + QByteArray::fromHex("000000020000000000");
    // The block has 4 + 14 + 25 + 33 + 21 = 97 bytes, so the count is written as 00000061.
    const QByteArray acquire = QByteArray("TSK", 3) + QByteArray::fromHex(QByteArray::number(block.size(), 16).rightJustified(8, '0'))
        + QByteArray("\x03", 1) + block;
    QTest::newRow("acquire map") << scannerTaskFrame(3,
        { { "source", 1 }, { "resolution", 300 }, { "ui", true }, { "mode", 0 } }) << acquire;
}

void TestHelperFrames::requestFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Compared as spaced hex so that a failure prints readable bytes instead of zeros and control
    // characters.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

// An answer is the tag ASW, a four-byte length of the data alone, one byte of code and then the
// data. The frame used here is thus 8 + 5 = 13 bytes, and the column left holds how many bytes
// must stay in the buffer at the end.
void TestHelperFrames::answers_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QByteArray>("lastData");
    QTest::addColumn<int>("left");
    const QByteArray frame = answerFrame(5, "press");
    QTest::newRow("whole") << QList<QByteArray> { frame } << QList<int> { 5 } << QByteArray("press") << 0;
    // The cut falls after the header and the first data byte, so the length is already known while
    // four bytes are still to come.
    QTest::newRow("in two pieces") << QList<QByteArray> { frame.left(9), frame.mid(9) } << QList<int> { 5 }
                                   << QByteArray("press") << 0;
    QTest::newRow("header only") << QList<QByteArray> { frame.left(8) } << QList<int>() << QByteArray() << 8;
    QTest::newRow("seven bytes wait") << QList<QByteArray> { answerFrame(6).left(7) } << QList<int>() << QByteArray() << 7;
    QTest::newRow("empty data") << QList<QByteArray> { answerFrame(6) } << QList<int> { 6 } << QByteArray() << 0;
    // The code must come back as -1 and not 255, and both frames must be taken although they
    // arrived in one read.
    QTest::newRow("two together") << QList<QByteArray> { answerFrame(5) + answerFrame(-1, "map") } << QList<int> { 5, -1 }
                                  << QByteArray("map") << 0;
    QTest::newRow("garbage before the tag") << QList<QByteArray> { QByteArray("xx\x01\x02", 4) + frame }
                                            << QList<int> { 5 } << QByteArray("press") << 0;
    // Bytes of no frame are not kept, but for what may be the start of a tag.
    QTest::newRow("no tag at all") << QList<QByteArray> { QByteArray("nothing here") } << QList<int>() << QByteArray()
                                   << 0;
    QTest::newRow("no tag, the start of one at the end") << QList<QByteArray> { QByteArray("nothing hereAS") }
                                                         << QList<int>() << QByteArray() << 2;
    // The first read ends in A, which may open a tag. Were it dropped with the junk, the rest of
    // the frame would arrive without a tag and be lost.
    QTest::newRow("a tag completed by the next read") << QList<QByteArray> { QByteArray("junkA"), frame.mid(1) }
                                                      << QList<int> { 5 } << QByteArray("press") << 0;
    QTest::newRow("a frame and the start of the next") << QList<QByteArray> { frame + frame.left(4) }
                                                       << QList<int> { 5 } << QByteArray("press") << 4;
    // A length past the limit is refused, never waited for: the reading goes
    // on at the next tag. 0xFFFFFFF8 + 8 wraps to 0 in 32 bits: read so, it
    // would be a frame of its header alone.
    const QByteArray junk(100, 'x');
    QTest::newRow("length FFFFFFF0, then a frame")
        << QList<QByteArray> { QByteArray::fromHex("415357fffffff005") + junk, frame } << QList<int> { 5 }
        << QByteArray("press") << 0;
    QTest::newRow("wrapping length refused") << QList<QByteArray> { QByteArray::fromHex("415357fffffff805") + junk }
                                             << QList<int>() << QByteArray() << 0;
    QTest::newRow("one byte past the limit") << QList<QByteArray> { QByteArray::fromHex("4153570400000105") + frame }
                                             << QList<int> { 5 } << QByteArray("press") << 0;
    // The length 04000000 is the greatest one accepted, so the header and two data bytes, 10 in
    // all, stay until more arrives.
    QTest::newRow("the limit waits") << QList<QByteArray> { QByteArray::fromHex("41535704000000050102") }
                                     << QList<int>() << QByteArray() << 10;
}

void TestHelperFrames::answers()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QList<int>, codes);
    QFETCH(QByteArray, lastData);
    QFETCH(int, left);
    QByteArray buffer;
    QList<int> seen;
    HelperAnswer answer;
    for (const QByteArray &piece : pieces) {
        buffer += piece;
        // Drained after every piece, since one read may complete several frames or none.
        while (takeHelperAnswer(buffer, &answer))
            seen.append(answer.code);
    }
    QCOMPARE(seen, codes);
    // The call that ended the loop returned false, so this also requires a failed call to leave
    // the previous answer untouched.
    if (!codes.isEmpty())
        QCOMPARE(answer.data, lastData);
    QCOMPARE(buffer.size(), left);
}


void TestHelperFrames::boundedBuffer_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<int>("reads");
    QTest::addColumn<QList<int>>("codes");
    // How many frames must be counted as oversized: a refused frame counts once, however many
    // reads its body fills.
    QTest::addColumn<int>("refused");
    const int mebibyte = 1024 * 1024;
    const QByteArray junk(mebibyte, 'x');
    QByteArray endingInTagStart = junk;
    // Each read now ends in a false start of a tag. The two bytes are kept, then dropped when the
    // next read begins with x; after the last read they stand right before the real tag of the
    // closing answer.
    endingInTagStart.replace(mebibyte - 2, 2, "AS");
    const QByteArray refusedHeader = QByteArray::fromHex("415357ffffffff05");
    QTest::newRow("refused frame, its body") << refusedHeader << junk << 100 << QList<int> { 7 } << 1;
    QTest::newRow("refused frame, reads ending in a tag's start")
        << refusedHeader << endingInTagStart << 100 << QList<int> { 7 } << 1;
    QTest::newRow("bytes without a tag") << QByteArray() << junk << 100 << QList<int> { 7 } << 0;
    // A frame of the limit's length waits for all its bytes.
    QTest::newRow("a frame at the limit") << QByteArray::fromHex("4153570400000005") << junk
                                          << int(helperAnswerLimit / mebibyte) << QList<int> { 5, 7 } << 0;
}

// Whatever a program sends, the buffer keeps no more than a frame within the
// limit and one read, and the answer after it is taken.
void TestHelperFrames::boundedBuffer()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, read);
    QFETCH(int, reads);
    QFETCH(QList<int>, codes);
    QFETCH(int, refused);
    QByteArray buffer;
    QList<int> seen;
    HelperAnswer answer;
    int oversized = 0;
    qint64 largest = 0;
    // Step 0 adds the head, steps 1 to reads add the junk, and the step after that adds the
    // closing answer with code 7. With 100 reads the junk alone is 100 MiB, well over the bound
    // checked below, so a buffer that kept it would fail.
    for (int i = 0; i <= reads + 1; ++i) {
        buffer += i == 0 ? head : i <= reads ? read : answerFrame(7, "after");
        while (takeHelperAnswer(buffer, &answer, nullptr, &oversized))
            seen.append(answer.code);
        // Measured after the draining, so it is what remains between reads that counts.
        largest = qMax<qint64>(largest, buffer.size());
    }
    QVERIFY2(largest <= qint64(helperAnswerLimit) + read.size(), qPrintable(QString::number(largest)));
    QCOMPARE(seen, codes);
    QCOMPARE(answer.data, QByteArray("after"));
    QCOMPARE(oversized, refused);
    QCOMPARE(buffer.size(), 0);
}
