/*
 * Sorts each reply body by its type and takes it down one of two paths. A live packet is decoded
 * and signalled within onDataReceived; an archive reply is cut into packets, stored under its
 * moment and decoded later by onTimeout, with the playback speed expressed in the timer interval.
 * Both paths meet in videoOutput and framesOutput. The archive path needs onStart first, since
 * without the clock its chunks are only stored. A directly connected slot may drop the buffer
 * during an emit, so m_buffer is looked at again afterwards.
 */
#include "cvideodecoder.h"

#include "cvideocodec.h"
#include "sbuffer.h"
#include "video.h"
#include "videomessages.h"

#include <QDataStream>
#include <QTimer>

namespace {

bool isVideoType(int type)
{
    return type == H264 || type == H265;
}

// A reply body: a parameter map in Qt 5.12's stream format; anything else
// reads as an empty map.
QVariantMap readBody(const QByteArray &body)
{
    QDataStream stream(body);
    stream.setVersion(QDataStream::Qt_5_12);
    QVariantMap map;
    stream >> map;
    if (stream.status() != QDataStream::Ok)
        return {};
    return map;
}

// The frame rate the clock runs at: 0 counts as 1; a rate no camera records
// at (negative, or above 250) would stop the clock or make it spin, and
// plays at 25 instead.
int playbackRate(int framerate)
{
    constexpr int fallbackRate = 25;
    if (framerate == 0)
        return Video::lowestFrameRate;
    return framerate < 0 || framerate > Video::highestFrameRate ? fallbackRate : framerate;
}

// The clock interval of a chunk: one frame time scaled by the speed.
int clockInterval(int framerate, int speed)
{
    // Whole milliseconds: at 25 frames per second this is 40, which gives 160 at quarter speed, 20
    // at 2x and 10 at 4x. The rate has been through playbackRate, so the divisor is not zero and
    // even 250 frames per second leaves 1 ms at 4x.
    const int frameTime = 1000 / framerate;
    switch (speed) {
    case Video::X1_4: return 4 * frameTime;
    case Video::X1_2: return 2 * frameTime;
    case Video::X2: return frameTime / 2;
    // 8x and 16x tick no faster than 4x: their speed comes from dropping chunks.
    case Video::X4:
    case Video::X8:
    case Video::X16: return frameTime / 4;
    default: return frameTime;
    }
}

} // namespace

CVideoDecoder::CVideoDecoder(QObject *owner)
    : m_owner(owner)
{
    // Queued, so clear can be called from another thread: it only emits, and the deletion runs
    // from the event loop of the decoder's own thread, not in the middle of a decode.
    connect(this, &CVideoDecoder::needSetMode, this, &CVideoDecoder::onNeedSetMode, Qt::QueuedConnection);
}

CVideoDecoder::~CVideoDecoder()
{
    delete m_codec;
    delete m_buffer;
}

// Makes the clock as a child of the decoder, so it has to run in the decoder's thread, where the
// timer is later started and stopped. A second call changes nothing.
void CVideoDecoder::onStart()
{
    if (m_clock)
        return;
    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &CVideoDecoder::onTimeout);
}

void CVideoDecoder::clear()
{
    emit needSetMode(0);
}

void CVideoDecoder::onNeedSetMode(int /*mode*/)
{
    dropArchive();
}

void CVideoDecoder::deleteThis()
{
    if (m_clock) {
        // Cut off before anything is freed, so that no further tick reaches a decoder that is
        // ending.
        m_clock->disconnect(this);
        m_clock->stop();
        m_clock->deleteLater();
        m_clock = nullptr;
    }
    dropArchive();
    deleteLater();
}

// Leaves both pointers null, which the other methods take as nothing to play: onTimeout returns at
// once, and the next live video packet or archive chunk builds what it needs. The clock is not
// touched.
void CVideoDecoder::dropArchive()
{
    delete m_buffer;
    m_buffer = nullptr;
    delete m_codec;
    m_codec = nullptr;
}

// A new codec carries no reference pictures over from the previous stream.
void CVideoDecoder::replaceCodec()
{
    delete m_codec;
    m_codec = new CVideoCodec;
}

void CVideoDecoder::onDataReceived(const QByteArray &body)
{
    const QVariantMap map = readBody(body);
    const QString type = map.value(QStringLiteral("type")).toString();
    if (type == QLatin1String(VideoMessages::realtimeType))
        onRealtime(map);
    else if (type == QLatin1String(VideoMessages::archiveType))
        onArchive(map);
}

void CVideoDecoder::sendDimentions(const QVariantMap &body)
{
    const auto found = body.constFind(QStringLiteral("dimentions"));
    // Without the key no signal goes out, so a receiver keeps the list it has; a list that is
    // present but empty is passed on as empty.
    if (found == body.constEnd())
        return;
    QList<int> dimentions;
    const QVariantList list = found->toList();
    for (const QVariant &value : list)
        dimentions.append(value.toInt());
    emit updateDimentions(dimentions);
}

void CVideoDecoder::onRealtime(const QVariantMap &body)
{
    const QByteArray data = body.value(QStringLiteral("data")).toByteArray();
    if (data.isEmpty())
        return;
    const int dimention = body.value(QStringLiteral("dimention"), 0).toInt();
    const int frameType = body.value(QStringLiteral("frameType"), -1).toInt();
    const bool writeFact = body.value(QStringLiteral("writeFact"), false).toBool();
    const bool writeState = body.value(QStringLiteral("writeState"), false).toBool();
    const int writeMode = body.value(QStringLiteral("writeMode"), 0).toInt();
    const int writeReason = body.value(QStringLiteral("writeReason"), 0).toInt();

    if (isVideoType(frameType)) {
        // The codec is kept from packet to packet, because later pictures build on earlier ones.
        // Only a change of dimention, or having no codec, starts a new one.
        if (!m_codec || dimention != m_lastDimention) {
            replaceCodec();
            m_lastDimention = dimention;
        }
        videoOutput(data, frameType, QTime(0, 0), writeFact, writeReason, writeState, writeMode);
        sendDimentions(body);
    } else if (frameType == G711A) {
        soundOutput(G711A, data);
    }
}

void CVideoDecoder::onArchive(const QVariantMap &body)
{
    if (body.value(QStringLiteral("islast"), false).toBool()) {
        if (m_clock)
            m_clock->stop();
        // Draining comes before dropArchive because it needs both the codec and the buffer.
        drainPictures();
        emit complite();
        dropArchive();
        return;
    }
    const QDateTime from = body.value(QStringLiteral("from")).toDateTime();
    const QByteArray video = body.value(QStringLiteral("video")).toByteArray();
    const QByteArray sound = body.value(QStringLiteral("sound")).toByteArray();
    const int speed = body.value(QStringLiteral("speed"), 0).toInt();
    const int dimention = body.value(QStringLiteral("dimention"), 0).toInt();
    const int videotype = body.value(QStringLiteral("videotype"), 0).toInt();
    const int soundtype = body.value(QStringLiteral("soundtype"), 0).toInt();
    const int framerate = playbackRate(body.value(QStringLiteral("framerate"), 0).toInt());
    if (video.isEmpty())
        return;

    // Packets of a different rate, dimention or video type cannot go on in the same buffer and
    // codec, so both are replaced, and chunks not yet played go with the old buffer.
    if (!m_buffer || m_buffer->framerate != framerate || m_buffer->dimention != dimention
        || m_buffer->videotype != videotype) {
        delete m_buffer;
        m_buffer = new SBuffer;
        m_buffer->dimention = dimention;
        m_buffer->framerate = framerate;
        m_buffer->videotype = videotype;
        m_buffer->soundtype = soundtype;
        replaceCodec();
    }
    // Replies with the same moment share one chunk: the second one's packets are added behind the
    // first one's.
    SBufferData &chunk = m_buffer->chunks[from];
    chunk.video.append(VideoMessages::splitFrames(video));
    chunk.sound.append(VideoMessages::splitFrames(sound));

    const int interval = clockInterval(framerate, speed);
    if (speed == Video::X8 || speed == Video::X16)
        m_skipMode = qMax(m_skipMode, speed);
    sendDimentions(body);

    if (!m_clock)
        return;
    // Setting a running timer going again would begin its wait anew, so replies that come in
    // faster than the interval could hold back the tick. It is restarted only when the interval
    // changes.
    if (m_clock->isActive() && m_clock->interval() == interval)
        return;
    m_clock->stop();
    m_clock->setInterval(interval);
    m_clock->start();
}

// Plays until one packet has given a picture, then waits for the next tick. Packets that complete
// no picture are used up within the same tick, so they cost no playback time; chunks without video
// left are removed on the way.
void CVideoDecoder::onTimeout()
{
    if (!m_buffer)
        return;
    while (m_buffer && !m_buffer->chunks.isEmpty()) {
        auto earliest = m_buffer->chunks.begin();
        if (earliest->video.isEmpty()) {
            m_buffer->chunks.erase(earliest);
            continue;
        }
        // Moment and packet are copied out because videoOutput can erase the chunk they come from,
        // or the whole buffer.
        const QDateTime from = earliest.key();
        const QByteArray packet = earliest->video.first();
        const bool shown = isVideoType(m_buffer->videotype)
            && videoOutput(packet, m_buffer->videotype, from.time(), false, 0, false, 0);
        if (!m_buffer)
            return;
        // The skip rule of the two highest speeds may have taken the chunk.
        auto chunk = m_buffer->chunks.find(from);
        if (chunk != m_buffer->chunks.end()) {
            chunk->video.removeFirst();
            // A sound block goes out only together with a shown picture, which keeps sound at the
            // pace of the pictures.
            if (shown && !chunk->sound.isEmpty()) {
                const QByteArray block = chunk->sound.takeFirst();
                if (m_buffer->soundtype == G711A)
                    soundOutput(G711A, block);
            }
        }
        if (shown)
            return;
    }
}

// Returns whether the packet completed a picture. One packet may give none, when the codec holds
// it back, or several, which are then signalled one after another with the same moment.
bool CVideoDecoder::videoOutput(const QByteArray &packet, int type, const QTime &moment, bool writeFact,
                                int writeReason, bool writeState, int writeMode)
{
    if (!m_codec)
        return false;
    QVector<CVideoCodec::Frame *> frames;
    m_codec->decode(type, packet, frames);
    // Noted for archive playback only, for the pictures that drainPictures brings out at the end.
    if (m_buffer && !frames.isEmpty())
        m_lastMoment = moment;
    return framesOutput(frames, moment, writeFact, writeReason, writeState, writeMode);
}

// The pictures a stream that reorders frames still holds back when its
// archive ends, shown with the moment of the last picture. At 8x and 16x
// only the first picture of a chunk is shown, so none of them is.
void CVideoDecoder::drainPictures()
{
    if (!m_codec || !m_buffer || m_skipMode > 2)
        return;
    QVector<CVideoCodec::Frame *> frames;
    m_codec->drain(frames);
    framesOutput(frames, m_lastMoment, false, 0, false, 0);
}

bool CVideoDecoder::framesOutput(const QVector<CVideoCodec::Frame *> &frames, const QTime &moment,
    bool writeFact, int writeReason, bool writeState, int writeMode)
{
    for (CVideoCodec::Frame *frame : qAsConst(frames)) {
        unsigned char *data = frame->data;
        // The pixel buffer is taken out of the record first, so release frees the record alone and
        // the receiver of the signal becomes the owner of the data.
        frame->data = nullptr;
        const int width = frame->width, height = frame->height;
        CVideoCodec::Frame::release(frame);
        emit videoDecoded(data, width, height, moment, writeFact, writeReason, writeState, writeMode);
        if (m_skipMode > 2 && m_buffer && !m_buffer->chunks.isEmpty()) {
            // Chunks go from the earliest on, which during playback is the one just shown. With a
            // skip mode of 4, each picture removes that chunk and up to three after it; with 3 it
            // removes that chunk alone.
            const int count = m_skipMode == 4 ? 4 : 1;
            for (int i = 0; i < count && !m_buffer->chunks.isEmpty(); ++i)
                m_buffer->chunks.erase(m_buffer->chunks.begin());
        }
    }
    return !frames.isEmpty();
}

void CVideoDecoder::soundOutput(int type, const QByteArray &block)
{
    // Playback that drops chunks is silent, since the sound would come in fragments.
    if (m_skipMode > 2 || block.isEmpty())
        return;
    emit soundDecoded({{QStringLiteral("audiotype"), type}}, block);
}
