/*
 * Simulates the server's video module: it keeps configured channels with their recordings and
 * turns function calls into generated pictures, sound and timelines, all sent out through the
 * reply signal. A connection first has to register as a tunnel in call(), which then starts a
 * stream or builds a map or preview body on the spot. The running hash owns the streams, at most
 * one per connection, and each stream's own timer drives either liveTick or archiveTick. Ticks
 * look the channel up again by id, so changed settings reach a stream already under way. A
 * receiver of reply may call connectionClosed from within the signal and so delete the stream
 * being served.
 */
#include "cpeervideo.h"

#include "cconverter.h"

#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

// Codes sent as the header of an ERR reply: the first when the connection has no tunnel yet, the
// second for a refused module or a channel that was not configured.
const int unknownFunction = 0x1000003;
const int unknownTarget = 0x1000004;

// Compared with the whole function text, so the brackets and parameter list of the tunnel call and
// the ping are part of the match.
const char tunnelCall[] = "createTunnel(section, module)";
const char playCall[] = "playVideo";
const char recordCall[] = "manageRecord";
const char mapCall[] = "collectMap";
const char previewCall[] = "collectPreview";
const char pingCall[] = "ping()";

const int bitmapBytes = 43200;
const int alawBlock = 320; // samples of one picture at 25 frames a second

// Drops the milliseconds: 00:01:00.900 gives 60. Picture indices build on this, so a caller that
// needs the part of a second adds it itself.
int secondOfDay(const QDateTime &moment)
{
    return moment.time().msecsSinceStartOfDay() / 1000;
}

QVariantList variantList(const QList<int> &values)
{
    QVariantList list;
    for (int value : values)
        list.append(value);
    return list;
}

// The marker stands before every piece, the first included: "a" and "b" become "|frame|a|frame|b",
// and an empty list gives no bytes.
QByteArray separated(const QList<QByteArray> &pieces)
{
    QByteArray bytes;
    for (const QByteArray &piece : pieces)
        bytes += "|frame|" + piece;
    return bytes;
}

// With "day" the text is a time of day counted from the date of loading: day -1 and "10:00:00"
// mean yesterday at ten. Without it the text must hold the date too.
QDateTime segmentTime(const QJsonObject &segment, const char *key)
{
    const QString text = segment.value(key).toString();
    if (!segment.contains("day"))
        return QDateTime::fromString(text, Qt::ISODate);
    return QDateTime(QDate::currentDate().addDays(segment.value("day").toInt()), QTime::fromString(text, Qt::ISODate));
}

// The clip shape of a channel's pictures at a resolution class.
SClipSpec clipSpec(const CPeerVideo::Channel &channel, int dimention)
{
    SClipSpec spec = channel.clip;
    const QSize size = channel.size.isValid() ? channel.size : CPeerVideo::pictureSize(dimention);
    spec.width = size.width();
    spec.height = size.height();
    return spec;
}

} // namespace

// What one playVideo call set going. The timer is a member, so deleting the stream also ends its
// ticks. Live streams use the encoder, queue and counters; archive and export streams use only the
// chunks.
struct CPeerVideo::Stream
{
    int connection = 0;
    QUuid uid;
    int channel = 0;
    int served = 0; // the resolution class sent
    int speed = 0;
    bool exporting = false;
    // Set once the closing archive reply is due. The stream then stays in running until its
    // connection closes or asks for another, and streams() leaves it out.
    bool finished = false;
    QTimer timer;
    // Live: one encoder for the whole stream.
    std::unique_ptr<CVideoClip> encoder;
    // Packets already encoded but not yet sent; one encode call may yield packets of several
    // pictures, and the later ones wait for later ticks.
    QVector<SClipPacket> queue;
    int nextIndex = 0;
    int soundSample = 0;
    // Archive: the start moments of the chunks still to send, in milliseconds since the epoch.
    QList<qint64> chunks;
};

CPeerVideo::CPeerVideo(QObject *parent)
    : QObject(parent)
{
    clock.start();
}

CPeerVideo::~CPeerVideo()
{
    // Streams are plain structs without a QObject parent, so nothing else would free them.
    qDeleteAll(running);
}

bool CPeerVideo::load(const QString &fileName, QString *error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return loadJson(file.readAll(), error);
}

bool CPeerVideo::loadJson(const QByteArray &json, QString *error)
{
    // Unreadable JSON or a missing "video" member yields an empty object here, so the loop does
    // not run and the call succeeds with the channels unchanged.
    const QJsonObject video = QJsonDocument::fromJson(json).object().value("video").toObject();
    for (const QJsonValue &value : video.value("channels").toArray()) {
        const QJsonObject source = value.toObject();
        Channel channel;
        channel.clip.framerate = source.value("framerate").toInt(25);
        channel.clip.keyInterval = channel.clip.framerate;
        const QString variant = source.value("variant").toString("h264-baseline");
        // An unknown variant ends the loading, but channels read before it have already been
        // inserted and stay.
        if (!SClipSpec::fromVariant(variant, &channel.clip)) {
            if (error)
                *error = QStringLiteral("video channel %1: unknown variant %2").arg(source.value("id").toInt()).arg(variant);
            return false;
        }
        if (source.contains("width"))
            channel.size = QSize(source.value("width").toInt(), source.value("height").toInt());
        // An absent list keeps the default classes 1 to 4. A list that is present but empty leaves
        // none, and startStream then sends whatever class was asked for.
        if (source.contains("dimentions")) {
            channel.dimentions.clear();
            for (const QJsonValue &dimention : source.value("dimentions").toArray())
                channel.dimentions.append(dimention.toInt());
        }
        channel.sound = source.value("sound").toBool(true);
        channel.writeMode = source.value("writeMode").toInt();
        channel.writeReason = source.value("writeReason").toInt();
        for (const QJsonValue &item : source.value("recordings").toArray()) {
            const QJsonObject segment = item.toObject();
            channel.recordings.append(
                { segmentTime(segment, "from"), segmentTime(segment, "to"), segment.value("flags").toInt(1) });
        }
        channels.insert(source.value("id").toInt(), channel);
    }
    return true;
}

bool CPeerVideo::handles(int connection, const QByteArray &function) const
{
    // A ping is taken only from a tunnel; on other connections it is left to the caller.
    if (function == pingCall)
        return isTunnel(connection);
    return function == tunnelCall || function == playCall || function == recordCall || function == mapCall
        || function == previewCall;
}

QList<CPeerVideo::Call> CPeerVideo::calls(int connection) const
{
    QList<Call> result;
    for (const Call &call : log) {
        if (connection < 0 || call.connection == connection)
            result.append(call);
    }
    return result;
}

QList<int> CPeerVideo::offeredClasses()
{
    QList<int> classes;
    for (int dimention = 1; dimention <= 4; ++dimention)
        classes.append(dimention);
    return classes;
}

// Zero and negative classes, such as a missing parameter read as 0, get the VGA size.
QSize CPeerVideo::pictureSize(int dimention)
{
    switch (dimention) {
    case 1:
        return { 352, 288 };
    case 2:
        return { 640, 480 };
    case 3:
        return { 1280, 720 };
    default:
        // Full HD for the larger classes too: the test server encodes no more.
        return dimention > 3 ? QSize(1920, 1080) : QSize(640, 480);
    }
}

void CPeerVideo::fail(int connection, const QUuid &uid, int code, const QByteArray &text)
{
    emit reply(connection, "ERR", uid, CConverter::array(code), text);
}

void CPeerVideo::call(int connection, const QUuid &uid, const QByteArray &function, const QVariantMap &params)
{
    // Handled ahead of the log, so keep-alives do not appear in calls().
    if (function == pingCall) {
        // A tunnel's keep-alive gets no reply: the video sessions read every
        // successful reply as an answer.
        if (answerSilent)
            emit reply(connection, "RPL", uid, {}, {});
        return;
    }
    // Logged before any check, so refused calls are recorded as well.
    log.append({ connection, function, params, clock.elapsed() });
    if (function == tunnelCall) {
        if (refuseTunnel || params.value("section").toString() != "VideoServerChannels"
            || params.value("module").toString() != "VideoServer") {
            fail(connection, uid, unknownTarget, "No such module");
            return;
        }
        if (!tunnels.contains(connection))
            tunnels.append(connection);
        if (answerSilent)
            emit reply(connection, "RPL", uid, {}, {});
        return;
    }
    // This check has to follow the tunnel call, which is the one request a connection can make
    // without a tunnel.
    if (!isTunnel(connection)) {
        fail(connection, uid, unknownFunction, "No tunnel to the video module");
        return;
    }
    const int channelId = params.value("channel").toInt();
    if (!channels.contains(channelId)) {
        fail(connection, uid, unknownTarget, "No such channel");
        return;
    }
    if (function == playCall) {
        startStream(connection, uid, params);
    } else if (function == recordCall) {
        // The entry is known to exist from the check above, so operator[] does not create one. A
        // live stream of the channel reports the new state from its next picture.
        channels[channelId].writeState = params.value("write").toBool();
        if (answerSilent)
            emit reply(connection, "RPL", uid, {}, {});
    } else if (function == mapCall) {
        emit reply(connection, "RPL", uid, {}, mapBody(params));
    } else {
        emit reply(connection, "RPL", uid, {}, previewBody(params));
    }
}

void CPeerVideo::connectionClosed(int connection)
{
    stopStream(connection);
    tunnels.removeAll(connection);
}

int CPeerVideo::streams() const
{
    return int(std::count_if(running.begin(), running.end(), [](const Stream *stream) { return !stream->finished; }));
}

void CPeerVideo::stopStream(int connection)
{
    delete running.take(connection);
}

void CPeerVideo::startStream(int connection, const QUuid &uid, const QVariantMap &params)
{
    // A new request replaces the connection's stream, and the old one ends without a closing
    // reply.
    stopStream(connection);
    const Channel channel = channels.value(params.value("channel").toInt());
    auto *stream = new Stream;
    stream->connection = connection;
    stream->uid = uid;
    stream->channel = params.value("channel").toInt();
    // The best offered class up to the one asked for; the first offered when none is.
    const int asked = params.value("dimention").toInt();
    // With classes 4, 1, 2 offered and 3 asked, this starts at 4; the loop skips 4, takes 1
    // because 4 is above the limit, then 2 because it is better, and 2 is sent.
    stream->served = channel.dimentions.isEmpty() ? asked : channel.dimentions.first();
    for (int offered : channel.dimentions) {
        if (offered <= asked && (offered > stream->served || stream->served > asked))
            stream->served = offered;
    }
    // Registered before the first tick: liveTick compares itself with this entry, and a connection
    // closed during the first archive reply must find the stream here to delete it.
    running.insert(connection, stream);
    const int framerate = qMax(1, channel.clip.framerate);

    // Any mode but 1 is live, a missing one included. At 25 frames a second the timer fires every
    // 40 ms, and the first picture waits for the first tick.
    if (params.value("mode").toInt() != 1) {
        stream->encoder.reset(new CVideoClip(clipSpec(channel, stream->served)));
        connect(&stream->timer, &QTimer::timeout, this, [this, stream] { liveTick(stream); });
        stream->timer.start(1000 / framerate);
        return;
    }

    stream->speed = qBound(-2, params.value("speed").toInt(), 4);
    stream->exporting = params.value("export").toBool();
    const QDateTime from = params.value("from").toDateTime();
    const QDateTime to = params.value("to").toDateTime();
    // Each second once, in time order; counted in milliseconds since the
    // epoch, which a day of seconds walks through at once.
    QMap<qint64, bool> moments;
    // The end is exclusive: a recording from 10:00:00 to 10:00:10, asked for from 10:00:03 to
    // 10:00:05.500, gives chunks at :03, :04 and :05. Overlapping segments merge only where their
    // moments agree to the millisecond.
    for (const Segment &segment : channel.recordings) {
        // A null end asks for everything recorded from the start on.
        const qint64 end = (to.isValid() ? qMin(segment.to, to) : segment.to).toMSecsSinceEpoch();
        for (qint64 moment = qMax(segment.from, from).toMSecsSinceEpoch(); moment < end; moment += 1000)
            moments.insert(moment, true);
    }
    stream->chunks = moments.keys();
    int interval = 0;
    if (stream->exporting)
        interval = exportInterval;
    else if (archiveRate == Paced)
        interval = stream->speed >= 0 ? 1000 >> stream->speed : 1000 << -stream->speed;
    connect(&stream->timer, &QTimer::timeout, this, [this, stream] { archiveTick(stream); });
    stream->timer.start(interval);
    // The first chunk leaves at once instead of after one interval, and a range without recordings
    // gets its closing reply right here. The stream may be gone when this returns, so it must stay
    // the last use.
    archiveTick(stream);
}

void CPeerVideo::liveTick(Stream *stream)
{
    // Returns before encoding, so the frame index stands still and goes on without a gap after the
    // silence.
    if (silent)
        return;
    const Channel channel = channels.value(stream->channel);
    // An encoder with B-frames holds pictures back before the first packet.
    for (int guard = 0; stream->queue.isEmpty() && guard < 16; ++guard)
        stream->queue += stream->encoder->encode(stream->nextIndex++);
    if (stream->queue.isEmpty())
        return;
    const QVariantMap state { { "type", QStringLiteral("realtime") }, { "dimention", stream->served },
        { "writeFact", channel.writeState || channel.writeMode != 0 }, { "writeReason", channel.writeReason },
        { "writeState", channel.writeState }, { "writeMode", channel.writeMode } };
    // Packets sharing the first packet's index belong to one picture and go out in the same tick,
    // one reply per packet.
    const int index = stream->queue.first().index;
    while (!stream->queue.isEmpty() && stream->queue.first().index == index) {
        QVariantMap body = state;
        body.insert("data", stream->queue.takeFirst().data);
        body.insert("frameType", int(channel.clip.codec));
        body.insert("dimentions", variantList(channel.dimentions));
        // Copied because the reply may delete the stream; after the emit, its pointer may be
        // compared but not followed until the check has passed.
        const int connection = stream->connection;
        emit reply(connection, "RPL", stream->uid, {}, CConverter::array(body));
        // A write that finds the connection gone ends its stream at once.
        if (running.value(connection) != stream)
            return;
    }
    emit liveSent(stream->channel, index);
    if (channel.sound) {
        QVariantMap body = state;
        body.insert("data", CVideoClip::alaw(alawBlock, stream->soundSample));
        body.insert("frameType", 8);
        stream->soundSample += alawBlock;
        emit reply(stream->connection, "RPL", stream->uid, {}, CConverter::array(body));
    }
}

// The two IDR kinds share their slice syntax: only the NAL header's type differs.
namespace {

// Looks for the start code 00 00 01, which also matches the end of the four-byte form. The NAL
// type sits in bits 1 to 6 of the next byte: 0x28 holds type 20 and becomes 0x26, type 19, while
// mask 0x81 keeps the two outer bits.
QVector<SClipPacket> relabelled(QVector<SClipPacket> packets, const CPeerVideo::Channel &channel)
{
    if (!channel.radlKeys || channel.clip.codec != SClipSpec::H265)
        return packets;
    for (SClipPacket &packet : packets) {
        QByteArray &bytes = packet.data;
        for (int i = 0; i + 3 < bytes.size(); ++i) {
            if (bytes.at(i) == '\0' && bytes.at(i + 1) == '\0' && bytes.at(i + 2) == '\1'
                && ((uchar(bytes.at(i + 3)) >> 1) & 0x3f) == 20)
                bytes[i + 3] = char((uchar(bytes[i + 3]) & 0x81) | (19 << 1));
        }
    }
    return packets;
}

} // namespace

void CPeerVideo::archiveTick(Stream *stream)
{
    if (stream->finished)
        return;
    // The closing reply takes a tick of its own and carries no pictures, so three chunks make four
    // replies.
    if (stream->chunks.isEmpty()) {
        stream->finished = true;
        stream->timer.stop();
        const QVariantMap last { { "type", QStringLiteral("archive") }, { "islast", true } };
        emit reply(stream->connection, "RPL", stream->uid, {}, CConverter::array(last));
        return;
    }
    const Channel channel = channels.value(stream->channel);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(stream->chunks.takeFirst());
    const int framerate = qMax(1, channel.clip.framerate);
    // Each chunk is one second of pictures, a closed group of its own.
    SClipSpec spec = clipSpec(channel, stream->served);
    spec.keyInterval = framerate;
    // At 25 frames a second, 00:01:00 starts at index 1500 and the chunk runs to 1524.
    const int first = secondOfDay(moment) * framerate;
    QVariantMap body { { "type", QStringLiteral("archive") }, { "islast", false }, { "from", moment },
        { "video", CVideoClip::frameList(relabelled(CVideoClip::make(spec, framerate, first), channel)) },
        { "videotype", int(channel.clip.codec) }, { "framerate", framerate }, { "speed", stream->speed },
        { "dimention", stream->served }, { "dimentions", variantList(channel.dimentions) } };
    if (channel.sound) {
        QList<QByteArray> blocks;
        const int samples = CVideoClip::soundRate / framerate;
        // One block per picture, its offset taken from the picture index, so the sound of
        // consecutive seconds joins without a gap.
        for (int i = 0; i < framerate; ++i)
            blocks.append(CVideoClip::alaw(samples, (first + i) * samples));
        body.insert("sound", separated(blocks));
        body.insert("soundtype", 8);
    }
    emit reply(stream->connection, "RPL", stream->uid, {}, CConverter::array(body));
}

QByteArray CPeerVideo::bitmap(int channelId, const QDate &day) const
{
    QByteArray bytes(bitmapBytes, '\0');
    const QDateTime start(day, QTime(0, 0));
    for (const Segment &segment : channels.value(channelId).recordings) {
        // Clamped to the day: a segment begun the evening before starts at 0, and one lying wholly
        // outside leaves an empty range.
        const qint64 first = qMax<qint64>(0, start.secsTo(segment.from));
        const qint64 end = qMin<qint64>(2 * bitmapBytes, start.secsTo(segment.to));
        // Each second takes four bits, the even one the low half of its byte. Flags 1 from
        // 00:00:01 to 00:00:03 give byte 0 the value 0x10 and byte 1 the value 0x01. The OR keeps
        // the flags of overlapping segments.
        for (qint64 second = first; second < end; ++second)
            bytes[int(second / 2)] = char(uchar(bytes[int(second / 2)]) | ((segment.flags & 0xf) << (4 * (second % 2))));
    }
    return bytes;
}

QByteArray CPeerVideo::mapBody(const QVariantMap &params) const
{
    const int channelId = params.value("channel").toInt();
    QByteArray data;
    QDataStream dataStream(&data, QIODevice::WriteOnly);
    dataStream.setByteOrder(QDataStream::BigEndian);
    const QByteArray day = bitmap(channelId, params.value("day").toDate());
    // The bitmap follows its own length as a big-endian 32-bit number, 43204 bytes in all.
    dataStream << quint32(day.size());
    dataStream.writeRawData(day.constData(), day.size());

    // Gathers the dates of the channel's whole recordings, not just the asked day. The map sorts
    // them and drops repeats; a segment from 23:00 to 01:00 marks both days. The validity test
    // stops the walk on an unreadable date, which adding days would never move forward.
    QMap<qint64, bool> julianDays;
    for (const Segment &segment : channels.value(channelId).recordings) {
        for (QDate date = segment.from.date(); date.isValid() && date <= segment.to.date(); date = date.addDays(1))
            julianDays.insert(date.toJulianDay(), true);
    }
    QByteArray days;
    QDataStream daysStream(&days, QIODevice::WriteOnly);
    daysStream.setByteOrder(QDataStream::BigEndian);
    daysStream << quint32(julianDays.size());
    for (qint64 julianDay : julianDays.keys())
        daysStream << julianDay;
    return CConverter::array(QVariantMap { { "type", QStringLiteral("map") }, { "data", data }, { "days", days } });
}

QByteArray CPeerVideo::previewBody(const QVariantMap &params) const
{
    const int channelId = params.value("channel").toInt();
    const Channel channel = channels.value(channelId);
    const QDateTime moment = params.value("moment").toDateTime();
    QVariantMap body { { "type", QStringLiteral("preview") }, { "channel", channelId },
        { "videotype", int(channel.clip.codec) }, { "moment", moment } };
    // The first segment holding the moment supplies the picture. When none does, the reply still
    // goes out, without a "video" entry.
    for (const Segment &segment : channel.recordings) {
        if (moment < segment.from || moment >= segment.to)
            continue;
        const int framerate = qMax(1, channel.clip.framerate);
        const SClipSpec spec = clipSpec(channel, channel.dimentions.value(0, 2));
        // 00:00:02.500 at 25 frames a second is 50 + 12 = 62, the index the archive gives that
        // picture in a chunk starting on the whole second.
        const int index = secondOfDay(moment) * framerate + moment.time().msec() * framerate / 1000;
        body.insert("video", CVideoClip::frameList(CVideoClip::make(spec, 1, index)));
        break;
    }
    return CConverter::array(body);
}
