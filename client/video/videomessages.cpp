/*
 * Builds the parameter maps of the session's calls and unpacks the binary pieces of the replies.
 * The functions keep no state between calls, so their order does not matter here. The timeline and
 * the list of days are both read through a stream set up by prepare() and begin with a 32-bit
 * count, which is checked against the bytes really present before the loop runs. The packet
 * splitters search the plain bytes instead.
 */
#include "videomessages.h"

#include <QDataStream>

namespace VideoMessages {

const char tunnelFunction[] = "createTunnel(section, module)";
const char playFunction[] = "playVideo";
const char recordFunction[] = "manageRecord";
const char timelineFunction[] = "collectMap";
const char previewFunction[] = "collectPreview";

const char realtimeType[] = "realtime";
const char archiveType[] = "archive";
const char mapType[] = "map";
const char previewType[] = "preview";

const char frameSeparator[] = "|frame|";

namespace {

// Two seconds share one byte, so a whole day takes 43200 bytes.
constexpr int bitmapBytes = Video::secondsPerDay / 2;
constexpr int exportTail = 60; // seconds past the end of an export
constexpr int dateSize = 8; // a date in the data stream: its Julian day, 64 bits

void prepare(QDataStream &stream)
{
    // The version settles how a date is laid out; the size arithmetic in days() relies on its
    // 64-bit form.
    stream.setVersion(QDataStream::Qt_5_12);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace

QVariantMap tunnelParams()
{
    return { { "section", QStringLiteral("VideoServerChannels") }, { "module", QStringLiteral("VideoServer") } };
}

QVariantMap playParams(const CVideoPointer &key)
{
    QVariantMap params { { "mode", key.mode() }, { "channel", key.channel() }, { "dimention", key.dimention() } };
    if (key.mode() == Video::Archive) {
        params.insert("from", key.from());
        params.insert("to", key.to());
        params.insert("speed", key.speed());
        params.insert("export", false);
    }
    return params;
}

QVariantMap exportParams(int channel, const QDateTime &from, const QDateTime &to)
{
    return { { "mode", int(Video::Archive) }, { "channel", channel }, { "dimention", int(Video::D8K) },
        { "from", from }, { "to", to.addSecs(exportTail) }, { "speed", int(Video::X1) }, { "export", true } };
}

QVariantMap recordParams(bool write, int channel)
{
    return { { "write", write }, { "channel", channel } };
}

QVariantMap timelineParams(Video::Mode mode, int channel, const QDate &day)
{
    return { { "mode", int(mode) }, { "channel", channel }, { "day", day } };
}

QVariantMap previewParams(int channel, const QDateTime &moment)
{
    return { { "channel", channel }, { "moment", moment } };
}

QList<QByteArray> splitFrames(const QByteArray &frames)
{
    QList<QByteArray> packets;
    // The array's size includes the terminating zero, so each separator is skipped by 8 - 1 = 7
    // bytes.
    const int separatorSize = int(sizeof frameSeparator) - 1;
    int start = 0;
    // A list that ends in a separator brings start to exactly the size: nothing more is found, end
    // equals start, no packet is added and the next step leaves the loop.
    while (start <= frames.size()) {
        int end = frames.indexOf(frameSeparator, start);
        if (end < 0)
            end = frames.size();
        if (end > start)
            packets.append(frames.mid(start, end - start));
        start = end + separatorSize;
    }
    return packets;
}

QList<QByteArray> previewPackets(const QByteArray &video)
{
    const int first = video.indexOf(frameSeparator);
    if (first < 0)
        return video.isEmpty() ? QList<QByteArray>() : QList<QByteArray> { video };
    return splitFrames(video.mid(first));
}

Video::TimelineDay timeline(const QByteArray &data)
{
    Video::TimelineDay day(Video::secondsPerDay);
    QDataStream stream(data);
    prepare(stream);
    quint32 count = 0;
    stream >> count;
    // Past this check data holds at least the four bytes of the count, so the subtraction below
    // cannot go negative.
    if (stream.status() != QDataStream::Ok)
        return day;
    // A bitmap shorter than its count is read as far as it goes.
    const int present = int(qMin<qint64>(qMin<qint64>(count, data.size() - 4), bitmapBytes));
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData()) + 4;
    // A byte 0x21 at i = 5 sets flag 0 of second 10 and flag 1 of second 11.
    for (int i = 0; i < present; ++i) {
        for (int flag = 0; flag < 4; ++flag) {
            day[2 * i].flags[flag] = (bytes[i] >> flag) & 1;
            day[2 * i + 1].flags[flag] = (bytes[i] >> (flag + 4)) & 1;
        }
    }
    return day;
}

QList<QDate> days(const QByteArray &days)
{
    QList<QDate> result;
    QDataStream stream(days);
    prepare(stream);
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return result;
    // A list shorter than its count is read as far as it goes.
    const qint64 present = qMin<qint64>(count, (days.size() - 4) / dateSize);
    // Only whole dates are read: a count of 3 followed by 20 bytes gives 20 / 8 = 2 dates.
    for (qint64 i = 0; i < present; ++i) {
        qint64 julianDay = 0;
        stream >> julianDay;
        result.append(QDate::fromJulianDay(julianDay));
    }
    return result;
}

} // namespace VideoMessages
