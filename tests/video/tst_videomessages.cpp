/*
 * Checks the bytes of the video calls a client sends and the parsing of the data it receives. The
 * helpers spell out Qt's data stream format by hand, so the expected bytes do not come from the
 * serializer being tested. Each test function takes its rows from the _data slot of the same name.
 * The call rows compare whole parameter maps, and the reader rows also feed in empty and cut-off
 * input, for which a shorter result is expected.
 */
#include "tst_videomessages.h"

#include "cconverter.h"
#include "videomessages.h"

#include <QtEndian>
#include <QtTest>

// QFETCH insists on the very type the column was added with, so both sides use this one name.
typedef QList<QByteArray> Packets;

namespace {

// The data stream form (version 18, big-endian), written out by hand.
QByteArray be32(quint32 value)
{
    // The buffer must already have its four bytes, as qToBigEndian writes into it and does not
    // grow it.
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray be64(qint64 value)
{
    QByteArray bytes(8, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// A string goes out as its length in bytes, then UTF-16 code units with the high byte first: "to"
// becomes 00000004 0074 006f.
QByteArray text(const QString &value)
{
    QByteArray bytes = be32(quint32(value.size() * 2));
    for (const QChar c : value)
        bytes += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xff));
    return bytes;
}

// A variant: type id, null flag, value.
QByteArray integer(int value)
{
    // The null flag is a char, because appending "\0" as a C string would add nothing. integer(7)
    // gives 00000002 00 00000007.
    return be32(2) + '\0' + be32(quint32(value));
}

// Unlike an int, the value takes a single byte. The sum starts with a QByteArray, so each char is
// appended rather than added as a number.
QByteArray boolean(bool value)
{
    return be32(1) + '\0' + char(value ? 1 : 0);
}

QByteArray string(const QString &value)
{
    return be32(10) + '\0' + text(value);
}

// The day is a 64-bit Julian day number, so a date value takes eight bytes after the type id and
// null flag.
QByteArray date(const QDate &value)
{
    return be32(14) + '\0' + be64(value.toJulianDay());
}

// Local time: the date, the milliseconds of the day and time spec 0.
QByteArray dateTime(const QDateTime &value)
{
    // 10:15:30.250 is written as 36930250 milliseconds of the day.
    return be32(16) + '\0' + be64(value.date().toJulianDay()) + be32(quint32(value.time().msecsSinceStartOfDay()))
        + '\0';
}

// A map: the count, then the entries from the greatest key down.
QByteArray map(const QList<QPair<QString, QByteArray>> &entriesFromGreatest)
{
    // Nothing is sorted here: the caller must list the keys in descending order, such as "to",
    // "speed", "mode", or the bytes will not match.
    QByteArray bytes = be32(quint32(entriesFromGreatest.size()));
    for (const auto &entry : entriesFromGreatest)
        bytes += text(entry.first) + entry.second;
    return bytes;
}

// A plain vector of bytes, with a count but no type id or null flag, since it is not wrapped in a
// variant.
QByteArray byteVector(const QByteArray &bytes)
{
    return be32(quint32(bytes.size())) + bytes;
}

} // namespace

void TestVideoMessages::callMapsGoldenBytes_data()
{
    QTest::addColumn<QByteArray>("function");
    QTest::addColumn<QVariantMap>("params");
    QTest::addColumn<QByteArray>("golden");

    // The 250 ms show that fractions of a second survive in the call.
    const QDateTime from(QDate(2026, 12, 24), QTime(10, 15, 30, 250));
    const QDateTime to(QDate(2026, 12, 24), QTime(11, 0));
    QTest::newRow("tunnel") << QByteArray(VideoMessages::tunnelFunction) << VideoMessages::tunnelParams()
                            << map({ { "section", string("VideoServerChannels") }, { "module", string("VideoServer") } });
    // The requested width is sent as a size class: 640 becomes 2 here, and 1920 becomes 4 in the
    // archive row.
    QTest::newRow("live play") << QByteArray(VideoMessages::playFunction)
                               << VideoMessages::playParams(CVideoPointer::createRealtime(1, 7, 640))
                               << map({ { "mode", integer(0) }, { "dimention", integer(2) }, { "channel", integer(7) } });
    CVideoPointer archive = CVideoPointer::createArchive(1, 7, from, to, 1920);
    // The speed travels as an exponent of two, so X4 is sent as 2.
    archive.setSpeed(Video::X4);
    QTest::newRow("archive play") << QByteArray(VideoMessages::playFunction) << VideoMessages::playParams(archive)
                                  << map({ { "to", dateTime(to) }, { "speed", integer(2) }, { "mode", integer(1) },
                                         { "from", dateTime(from) }, { "export", boolean(false) },
                                         { "dimention", integer(4) }, { "channel", integer(7) } });
    // An export asks for 60 seconds more than the given end, at speed 0 and size class 6.
    QTest::newRow("export play") << QByteArray(VideoMessages::playFunction)
                                 << VideoMessages::exportParams(7, from, to)
                                 << map({ { "to", dateTime(to.addSecs(60)) }, { "speed", integer(0) },
                                        { "mode", integer(1) }, { "from", dateTime(from) }, { "export", boolean(true) },
                                        { "dimention", integer(6) }, { "channel", integer(7) } });
    QTest::newRow("record") << QByteArray(VideoMessages::recordFunction) << VideoMessages::recordParams(true, 7)
                            << map({ { "write", boolean(true) }, { "channel", integer(7) } });
    QTest::newRow("timeline") << QByteArray(VideoMessages::timelineFunction)
                              << VideoMessages::timelineParams(Video::Archive, 7, QDate(2026, 12, 24))
                              << map({ { "mode", integer(1) }, { "day", date(QDate(2026, 12, 24)) },
                                     { "channel", integer(7) } });
    QTest::newRow("preview") << QByteArray(VideoMessages::previewFunction) << VideoMessages::previewParams(7, from)
                             << map({ { "moment", dateTime(from) }, { "channel", integer(7) } });
}

void TestVideoMessages::callMapsGoldenBytes()
{
    QFETCH(QByteArray, function);
    QFETCH(QVariantMap, params);
    QFETCH(QByteArray, golden);
    static const QStringList names { "createTunnel(section, module)", "playVideo", "manageRecord", "collectMap",
        "collectPreview" };
    QVERIFY(names.contains(QString::fromLatin1(function)));
    // Hex text keeps a failed comparison readable, as the bytes are mostly unprintable.
    QCOMPARE(CConverter::array(params).toHex(), golden.toHex());
}

void TestVideoMessages::splitFrames_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<Packets>("packets");
    // Empty pieces between separators are dropped, not returned as empty packets.
    QTest::newRow("two adjacent separators") << QByteArray("A|frame||frame|B") << Packets { "A", "B" };
    QTest::newRow("leading separator") << QByteArray("|frame|A") << Packets { "A" };
    // The explicit length is needed because the data starts with zero bytes, where a C string
    // would end.
    QTest::newRow("no separator") << QByteArray("\x00\x00\x01\x65", 4) << Packets { QByteArray("\x00\x00\x01\x65", 4) };
    QTest::newRow("empty") << QByteArray() << Packets {};
    QTest::newRow("only separators") << QByteArray("|frame||frame|") << Packets {};
    QTest::newRow("trailing separator") << QByteArray("|frame|AB|frame|C|frame|") << Packets { "AB", "C" };
    QTest::newRow("leading bytes are a packet") << QByteArray("xy|frame|A") << Packets { "xy", "A" };
    QTest::newRow("broken separator stays inside") << QByteArray("A|fram|B|frame|C") << Packets { "A|fram|B", "C" };
}

void TestVideoMessages::splitFrames()
{
    QFETCH(QByteArray, list);
    QFETCH(Packets, packets);
    QCOMPARE(VideoMessages::splitFrames(list), packets);
}

void TestVideoMessages::previewPackets_data()
{
    QTest::addColumn<QByteArray>("video");
    QTest::addColumn<Packets>("packets");
    QTest::newRow("each after a separator") << QByteArray("|frame|A|frame|B") << Packets { "A", "B" };
    // Here the bytes before the first separator are dropped, while splitFrames keeps them as a
    // packet.
    QTest::newRow("garbage before the first") << QByteArray("junk|frame|A|frame|B") << Packets { "A", "B" };
    // With no separator at all, nothing counts as garbage and the whole input is one packet.
    QTest::newRow("no separator: one packet") << QByteArray("ABC") << Packets { "ABC" };
    QTest::newRow("empty") << QByteArray() << Packets {};
    QTest::newRow("garbage and nothing after") << QByteArray("junk|frame|") << Packets {};
}

void TestVideoMessages::previewPackets()
{
    QFETCH(QByteArray, video);
    QFETCH(Packets, packets);
    QCOMPARE(VideoMessages::previewPackets(video), packets);
}

void TestVideoMessages::timelineBitmap_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("covered"); // bytes of the bitmap that describe the day

    QByteArray day(43200, '\0');
    // The i / 251 term shifts the pattern as it goes on, so bytes read from the wrong place show
    // up: index 1 holds 0x25 and index 251 holds 0x48.
    for (int i = 0; i < day.size(); ++i)
        day[i] = char((i * 37 + i / 251) & 0xff);
    QTest::newRow("10 bytes") << byteVector(day.left(10)) << 10;
    QTest::newRow("43200 bytes") << byteVector(day) << 43200;
    // The 6800 extra bytes have all bits set, but lie past the last second of the day and must be
    // ignored.
    QTest::newRow("50000 bytes") << byteVector(day + QByteArray(6800, char(0xff))) << 43200;
    QTest::newRow("0x21 at index 0") << byteVector(QByteArray("\x21", 1)) << 1;
    QTest::newRow("empty vector") << byteVector(QByteArray()) << 0;
    QTest::newRow("no bytes at all") << QByteArray() << 0;
    // The count promises 100 bytes and five follow: those five still describe seconds 0 to 9, and
    // the rest of the day stays clear.
    QTest::newRow("count past the bytes") << be32(100) + day.left(5) << 5;
}

void TestVideoMessages::timelineBitmap()
{
    QFETCH(QByteArray, data);
    QFETCH(int, covered);
    const Video::TimelineDay day = VideoMessages::timeline(data);
    // The result covers 86400 seconds even when the input is empty or short.
    QCOMPARE(day.size(), 86400);
    const QByteArray bitmap = data.mid(4);
    for (int second = 0; second < 86400; ++second) {
        const int byte = second / 2;
        // Each byte holds two seconds, the even one in the low four bits. The check against
        // covered comes first, so the bitmap is not read past its end.
        const int nibble = byte < covered ? (uchar(bitmap[byte]) >> (second % 2 ? 4 : 0)) & 0xf : 0;
        for (int flag = 0; flag < 4; ++flag) {
            // A plain comparison runs for all 345600 flags, and the test macro is reached only on
            // a mismatch.
            if (day[second].flags[flag] != ((nibble >> flag) & 1))
                QFAIL(qPrintable(QString("second %1, flag %2").arg(second).arg(flag)));
        }
    }
    // 0x21 has 1 in the low half and 2 in the high half, so second 0 gets flag 0 and second 1 gets
    // flag 1. Comparing with a QByteArray compares the text of the tag, not pointers.
    if (QTest::currentDataTag() == QByteArray("0x21 at index 0")) {
        Video::TimelineInterval first;
        first.flags[0] = 1;
        Video::TimelineInterval second;
        second.flags[1] = 1;
        QVERIFY(day[0] == first);
        QVERIFY(day[1] == second);
        QVERIFY(day[2] == Video::TimelineInterval());
    }
}

void TestVideoMessages::daysReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QDate>>("days");
    const QDate first(2026, 12, 24);
    const QDate second(2027, 1, 1);
    // The days are bare 64-bit Julian day numbers after the count, without variant headers.
    QTest::newRow("two days") << be32(2) + be64(first.toJulianDay()) + be64(second.toJulianDay())
                              << QList<QDate> { first, second };
    QTest::newRow("none") << be32(0) << QList<QDate> {};
    QTest::newRow("empty bytes") << QByteArray() << QList<QDate> {};
    // A count of 1000 with one day behind it yields that one day, not an empty list or 999 invalid
    // dates.
    QTest::newRow("count past the bytes") << be32(1000) + be64(first.toJulianDay()) << QList<QDate> { first };
}

void TestVideoMessages::daysReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QDate>, days);
    QCOMPARE(VideoMessages::days(bytes), days);
}
