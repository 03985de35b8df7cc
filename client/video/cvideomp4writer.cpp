/*
 * Writes one MP4 file from archive packets, keeping the video as it is or turning H.265 into
 * H.264. NAL units are gathered into access units, given showing places from their picture order
 * counts and written in decoding order; A-law sound is decoded, cut into blocks and encoded to
 * AAC. initialize() comes before the packets, because the video track is described from the
 * decoder and parameter sets it finds. The file opens at the first key picture, and sound waits
 * for it. finish() drains what is still held and writes the trailer; after a failure no more
 * packets are taken.
 */
#include "cvideomp4writer.h"
#include "cvideocodec.h"
#include "cvideopictureorder.h"
#include "video.h"
#include "videolog.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <cstring>

namespace {

// Ticks per second of the video track: at 25 pictures a second one picture lasts 3600 ticks.
constexpr int videoTimeScale = 90000;
constexpr int assumedRate = 26; // when the archive gives no frame rate
constexpr int soundRate = 8000;
constexpr int soundBlockBytes = CVideoMp4Writer::aacFrameSamples * 2; // 16-bit mono
// Must hold at least one block of soundBlockBytes, which is the most encodeAudioBlock copies into
// it.
constexpr int encoderInputSize = 20480;

// Offset of the NAL header byte after the start code, or -1.
int headerOffset(const QByteArray &packet, int from = 0)
{
    // The sizes ask for one byte beyond the start code, so an offset that is returned can be read
    // without another check.
    const auto *bytes = reinterpret_cast<const uchar *>(packet.constData()) + from;
    const int size = packet.size() - from;
    if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1)
        return from + 3;
    if (size >= 5 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1)
        return from + 4;
    return -1;
}

// The NAL units of Annex B bytes, each with its start code (three or four bytes).
QByteArrayList nalUnits(const QByteArray &bytes)
{
    // Bytes before the first start code are dropped, and input without a start code gives an empty
    // list. For 00 00 00 01 67 00 00 01 68 the units begin at offsets 0 and 5.
    QByteArrayList units;
    int begin = -1;
    for (int i = 0; i + 3 <= bytes.size(); ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
            continue;
        // A zero in front of 00 00 01 belongs to a four-byte start code, so it goes to the unit
        // that begins here and not to the end of the one before.
        const int start = (i > 0 && bytes[i - 1] == 0) ? i - 1 : i;
        if (begin >= 0)
            units.append(bytes.mid(begin, start - begin));
        begin = start;
        // Together with the loop's own step this moves on to the NAL header byte after the start
        // code.
        i += 2;
    }
    if (begin >= 0)
        units.append(bytes.mid(begin));
    return units;
}

// What one NAL unit is to the access unit it belongs to.
struct UnitInfo
{
    // Stays false when there is no start code with a header byte after it; the other flags then
    // mean nothing and the unit is skipped by the callers.
    bool known = false;
    bool picture = false; // a slice of a picture
    bool first = false; // the first slice of its picture
    bool key = false; // of an IDR picture
    bool suffix = false; // a unit that follows its picture's slices
};

// Reads the unit's role from its header and the first bit of its slice header. Payload type 98 is
// read as H.265 and every other value as H.264, so the caller must pass the type the bytes really
// have.
UnitInfo unitInfo(const QByteArray &unit, int payloadType)
{
    UnitInfo info;
    const int header = headerOffset(unit);
    if (header < 0 || header >= unit.size())
        return info;
    const uchar byte = uchar(unit[header]);
    info.known = true;
    if (payloadType == 98) {
        // The type is the six bits below the top bit: a header byte of 0x26 gives 19, an IDR
        // picture.
        const int type = (byte >> 1) & 0x3F;
        info.picture = type <= 21;
        // Only the two IDR types count as key. A CRA picture, type 21, is a picture here but does
        // not open the file.
        info.key = type == 19 || type == 20;
        // first_slice_segment_in_pic_flag leads the slice header, after the two header bytes
        info.first = info.picture && header + 2 < unit.size() && (uchar(unit[header + 2]) & 0x80);
        // End of sequence, end of stream, filler data and suffix messages stay in the sample of
        // the picture they follow.
        info.suffix = type >= 36 && type <= 38 ? true : type == 40;
    } else {
        // The type is the low five bits: a header byte of 0x65 gives 5, an IDR slice.
        const int type = byte & 0x1F;
        info.picture = type >= 1 && type <= 5;
        info.key = type == 5;
        // first_mb_in_slice is 0 exactly when its code begins with a 1 bit
        info.first = info.picture && header + 1 < unit.size() && (uchar(unit[header + 1]) & 0x80);
        // End of sequence, end of stream and filler data, which close a picture and do not lead
        // the next one.
        info.suffix = type >= 10 && type <= 12;
    }
    return info;
}

// Replaces the codec header bytes of a track. What avcodec_parameters_from_context copied is freed
// first, and the size goes to 0 with it, so that an empty `data` or a failed allocation leaves
// pointer and size in agreement.
void setExtradata(AVCodecParameters *parameters, const QByteArray &data)
{
    av_freep(&parameters->extradata);
    parameters->extradata_size = 0;
    if (data.isEmpty())
        return;
    // libavcodec readers may run past the end of the data, so the zeroed padding is allocated but
    // not counted in the size. The block comes from the av_ allocator because the parameters free
    // it with av_free.
    parameters->extradata = static_cast<uint8_t *>(av_mallocz(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!parameters->extradata)
        return;
    std::memcpy(parameters->extradata, data.constData(), size_t(data.size()));
    parameters->extradata_size = data.size();
}

// Sends one packet; false when the decoder refused it.
bool sendBytes(AVCodecContext *decoder, AVPacket *packet, const QByteArray &bytes)
{
    // The packet is only a carrier that is used again for each call. The decoder keeps its own
    // reference to the bytes, so ours can be dropped right after sending.
    av_packet_unref(packet);
    if (av_new_packet(packet, bytes.size()) < 0)
        return false;
    std::memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
    const int sent = avcodec_send_packet(decoder, packet);
    av_packet_unref(packet);
    return sent >= 0;
}

// Sends one packet and takes the pictures it gives; false without a picture.
bool decodeOne(AVCodecContext *decoder, AVPacket *packet, AVFrame *frame, const QByteArray &bytes)
{
    // The pictures themselves are thrown away. What matters is that one came out, which shows that
    // the decoder has learnt its parameters and its context holds the picture size.
    if (!sendBytes(decoder, packet, bytes))
        return false;
    bool any = false;
    av_frame_unref(frame);
    while (avcodec_receive_frame(decoder, frame) >= 0) {
        any = true;
        av_frame_unref(frame);
    }
    return any;
}

// Returns an open context that the caller must free, or null. A context that cannot be opened is
// freed here.
AVCodecContext *openDecoder(AVCodecID id)
{
    const AVCodec *codec = avcodec_find_decoder(id);
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        qCDebug(lcVideo) << "AVCodec context error!";
        return nullptr;
    }
    context->thread_count = 1; // one packet in, its pictures out at once
    // The decoder refuses pictures above the largest resolution class before
    // it allocates them, whatever size a parameter set claims.
    context->max_pixels = CVideoCodec::maximumPixels;
    if (avcodec_open2(context, codec, nullptr) < 0) {
        qCDebug(lcVideo) << "AVCodec open error!";
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

// Opens no file: that is left to write_data at the first key picture, so an export without one
// creates nothing on disk.
CVideoMp4Writer::CVideoMp4Writer(const Settings &settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
    , ordering(new CVideoPictureOrder)
{
    routeAvLogToVideoCategory();
}

// A file still open is completed here, and `finished` goes out for it. finish() returns early when
// no file was opened, so closeAll and closeAudio then release the decoders and encoders it left;
// with `output` null by now, closeAll frees the conversion too.
CVideoMp4Writer::~CVideoMp4Writer()
{
    finish();
    closeAll();
    closeAudio();
}

QByteArray CVideoMp4Writer::title()
{
    return QByteArrayLiteral("Tessarin video archive");
}

QByteArray CVideoMp4Writer::comment() const
{
    const QString format = QStringLiteral("yyyy-MM-ddTHH:mm:ss");
    return (QStringLiteral("Start ") + settings.start.toString(format) + QStringLiteral(", End ")
        + settings.end.toString(format) + QStringLiteral(", Channel ") + QString::number(settings.channel))
        .toLatin1();
}

CVideoMp4Writer::FrameTypes CVideoMp4Writer::getFrameType(const QByteArray &packet, int payloadType)
{
    // With at least seven bytes and the header at offset 4 or less, the byte after the header can
    // be read below.
    if (packet.size() <= 6)
        return NoType;
    int header = headerOffset(packet);
    if (header < 0)
        return NoType;
    int fallback = -1;
    // After a 0xB6 byte the type is read from the next byte, whose top two bits are kept as a
    // fallback. A next byte of 0x80 gives fallback 2 and type 0, so payload type 96 returns the
    // frame type with value 2.
    if (uchar(packet[header]) == 0xB6) {
        fallback = uchar(packet[header + 1]) >> 6;
        ++header;
    }
    const uchar byte = uchar(packet[header]);
    if (payloadType == 96) {
        switch (byte & 0x1F) {
        case 1: return H264Slice;
        case 5: return H264Idr;
        case 7: return H264Sps;
        case 8: return H264Pps;
        default: return fallback == 2 || fallback == 3 ? FrameTypes(fallback) : NoType;
        }
    }
    if (payloadType == 98) {
        switch ((byte >> 1) & 0x3F) {
        case 1: return H265Trail;
        case 19: return H265Idr;
        case 32: return H265Vps;
        case 33: return H265Sps;
        case 34: return H265Pps;
        case 39: return H265Sei;
        default: return NoType;
        }
    }
    return NoType;
}

// Prepares the decoder and parameter sets for a stream, and may be called again while the file is
// open. The frame rate is taken only before the file opens: timestamps are picture counts scaled
// by it, so a later change would shift them all. Returns true only when a packet gave a picture.
bool CVideoMp4Writer::initialize(const SBuffer &buffer)
{
    // The access unit gathered so far belongs to the stream before.
    flushSample();
    writeOrdered(true);
    // Comes after the two flushing steps, because writing a sample may still read videoType and
    // videoDecoder, which are cleared here.
    closeAll();
    parametersParsed = false;
    if (failed)
        return false;
    const int type = buffer.videotype;
    // A rate above what any camera records at would time the pictures less
    // than a tick of the track apart: it is taken as the highest one.
    if (buffer.framerate > 0 && !output)
        frameRate = qBound(Video::lowestFrameRate, buffer.framerate, Video::highestFrameRate);
    // Every type other than 98 is opened as H.264, matching processingFrame, which treats unknown
    // types as 96.
    videoDecoder = openDecoder(type == 98 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    if (!videoDecoder)
        return false;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    for (const SBufferData &chunk : buffer.chunks) {
        for (const QByteArray &bytes : chunk.video) {
            if (getFrameType(bytes, type) == NoType && !unitInfo(bytes, type).known)
                continue;
            // Packets are decoded only until the first picture comes out; later ones are just
            // searched for parameter sets. The last set of each kind in the buffer is the one
            // kept.
            if (packet && frame && !parametersParsed && decodeOne(videoDecoder, packet, frame, bytes)) {
                parametersParsed = true;
                qCDebug(lcVideo).nospace() << "Codex parameters parsed, " << videoDecoder->width << "x"
                                           << videoDecoder->height;
            }
            if (refusesSize(videoDecoder))
                break;
            // Parameter sets wherever they are: packets of their own or the
            // leading units of an access unit.
            for (const QByteArray &unit : nalUnits(bytes)) {
                // getFrameType turns away anything of six bytes or less, and a picture parameter
                // set can be that short. The zeros lengthen the copy that is tested, while the
                // unit stored below keeps its own bytes.
                const FrameTypes unitType = getFrameType(unit + QByteArray(8, '\0'), type);
                if (unitType == H265Vps)
                    vps = unit;
                else if (unitType == H265Sps || unitType == H264Sps)
                    sps = unit;
                else if (unitType == H265Pps || unitType == H264Pps)
                    pps = unit;
            }
        }
        // The break above leaves only the packet loop; this one leaves the chunk loop as well.
        if (failed)
            break;
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    if (failed) {
        avcodec_free_context(&videoDecoder);
        return false;
    }
    // Set even when no picture was decoded, and the decoder and the sets found so far stay as
    // well; the return value tells the cases apart.
    videoType = type;
    return parametersParsed;
}

// Turns an oversized picture into a failure with a message. The larger of shown and coded size
// counts, since the coded one can be bigger: 1080 shown lines may be coded as 1088. The product is
// taken in 64 bits because the sizes come from the stream and could overflow an int.
bool CVideoMp4Writer::refusesSize(const AVCodecContext *decoder)
{
    if (!decoder)
        return false;
    const int width = qMax(decoder->width, decoder->coded_width);
    const int height = qMax(decoder->height, decoder->coded_height);
    if (qint64(width) * height <= CVideoCodec::maximumPixels)
        return false;
    fail(tr("The archive's pictures of %1 x %2 are larger than the largest resolution class (8192 x 4320); "
            "the export is stopped.")
             .arg(width)
             .arg(height));
    return true;
}

// The first message wins, so a follow-up error cannot hide the cause. The file is not closed and
// no signal is sent here; the caller or a later finish() does that.
void CVideoMp4Writer::fail(const QString &message)
{
    if (failed)
        return;
    failed = true;
    error = message;
    qCWarning(lcVideo).noquote() << "CVideoMp4Writer:" << message;
}

// Takes a negative libav error code and puts its text into the message.
void CVideoMp4Writer::failWrite(int code)
{
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, reason, sizeof reason);
    fail(tr("The file \"%1\" cannot be written (%2).").arg(settings.path, QString::fromLocal8Bit(reason)));
}

// A broken conversion counts as not converting, so finish() does not try to drain it and the track
// falls back to the source decoder's description.
bool CVideoMp4Writer::converting(int payloadType) const
{
    return payloadType == 98 && settings.convertToH264 && !conversionBroken;
}

void CVideoMp4Writer::processingFrame(int payloadType, const QByteArray &packet, const QDateTime &moment)
{
    if (failed || exportFinished || packet.isEmpty())
        return;
    // Kept for startVideo, which compares it with the moment of the held sound to find the sound
    // of the same chunk.
    currentMoment = moment;
    if (payloadType != 96 && payloadType != 98)
        payloadType = 96;
    if (payloadType == 98 && settings.convertToH264) {
        // The flag is set while an earlier packet is converted, so the run ends at the next H.265
        // packet.
        if (conversionBroken) {
            // The run ends here; the notice goes out even when no file was open.
            fail(tr("The H.265 video cannot be converted to H.264."));
            // Read before finish() clears `output`. With a file open finish() emits `finished`
            // itself; without one it is emitted below, so the notice goes out once either way.
            const bool open = output != nullptr;
            finish();
            exportFinished = true;
            if (!open)
                emit finished();
            return;
        }
        QByteArrayList converted;
        // No result is normal here: the decoder or the encoder may hold pictures back and give
        // them with a later packet or in drainConversion.
        if (!convert(packet, &converted))
            return;
        for (const QByteArray &bytes : converted)
            writeVideoPacket(96, bytes);
        return;
    }
    writeVideoPacket(payloadType, packet);
}

// For SPS, PPS, two IDR slices and then a P slice, the first four units form one sample, which is
// passed on only when the P slice arrives. The newest picture therefore always waits in
// pendingSample until another unit or finish() pushes it out.
void CVideoMp4Writer::writeVideoPacket(int payloadType, const QByteArray &packet)
{
    // A packet holds one NAL unit or a whole access unit; the units are
    // gathered into access units, one sample per picture with the parameter
    // sets and messages that lead it.
    for (const QByteArray &unit : nalUnits(packet)) {
        const UnitInfo info = unitInfo(unit, payloadType);
        if (!info.known)
            continue;
        if (info.picture) {
            if (pendingPicture && info.first)
                flushSample();
            pendingPicture = true;
            pendingKey = pendingKey || info.key;
            // Done when the slice is gathered, not when its sample is written: by then
            // currentMoment could already belong to a later chunk, and the wrong sound would be
            // kept.
            if (info.key && !videoStarted)
                startVideo();
        } else if (pendingPicture && !info.suffix) {
            // A parameter set or message after the slices leads the next picture, so the gathered
            // one is complete.
            flushSample();
        }
        pendingSample += unit;
        pendingType = payloadType;
    }
}

void CVideoMp4Writer::flushSample()
{
    // The pending state is copied and cleared before the sample is passed on. pendingType is left
    // as it is, because orderSample and writeOrdered still need the type of this sample;
    // writeVideoPacket sets it anew only after the flush.
    const QByteArray sample = pendingSample;
    const bool picture = pendingPicture;
    const bool key = pendingKey;
    pendingSample.clear();
    pendingPicture = false;
    pendingKey = false;
    // Parameter sets with no picture after them make no sample.
    if (!picture || failed)
        return;
    orderSample(sample, key);
}

// Tells writeOrdered how many samples without a showing place to hold back. It is 0 when there is
// no decoder or encoder to ask, and then samples are not held.
int CVideoMp4Writer::reorderDepth() const
{
    // The stream's own depth, as its decoder learnt it from the parameter sets.
    const AVCodecContext *source = converting(videoType) ? h264Encoder.context : videoDecoder;
    return source ? qBound(0, source->has_b_frames, 16) : 0;
}

void CVideoMp4Writer::orderSample(const QByteArray &sample, bool key)
{
    // Pictures before the first key picture are not written.
    if (!output && !key && ordering->waiting.isEmpty())
        return;
    CVideoPictureOrder::Sample entry;
    entry.bytes = sample;
    entry.key = key;
    // All slices of a picture share one order count, so the first slice that yields it settles it
    // and the others are not read.
    bool counted = false;
    for (const QByteArray &unit : nalUnits(sample)) {
        const int header = headerOffset(unit);
        // The H.265 header has two bytes, so a unit without a byte after them carries nothing to
        // read.
        if (header < 0 || header + 2 >= unit.size())
            continue;
        const uchar byte = uchar(unit.at(header));
        if (pendingType == 98) {
            const int type = (byte >> 1) & 0x3F;
            if (type == 33)
                ordering->readHevcSps(unit, header);
            else if (type == 34)
                ordering->readHevcPps(unit, header);
            else if (type <= 21 && !counted)
                counted = ordering->hevcPoc(unit, header, type, &entry.poc);
        } else {
            const int type = byte & 0x1F;
            if (type == 7)
                ordering->readAvcSps(unit, header);
            else if (type >= 1 && type <= 5 && !counted)
                counted = ordering->avcPoc(unit, header, type == 5, &entry.poc);
        }
    }
    if (key) // a new sequence: the pictures before it are shown before it
        writeOrdered(true);
    if (!counted) {
        // Without the counts the samples are shown as they come.
        writeOrdered(true);
        entry.shown = ordering->takePlace();
    }
    // Samples are appended in the order they came, which is decoding order, and writeOrdered takes
    // them from the front only.
    ordering->waiting.append(entry);
    writeOrdered(false);
}

// Gives out showing places until no more than the reordering depth lack one, then writes from the
// front. With `all` set none may stay without a place, as is needed before a new sequence, a
// change of stream and the end.
void CVideoMp4Writer::writeOrdered(bool all)
{
    const int depth = all ? 0 : reorderDepth();
    while (ordering->unplaced() > depth)
        ordering->showNext();
    // Stops at the first sample without a place even when later ones have theirs. If B already has
    // a place but P, which was decoded before it, has none, B waits behind P, so the file keeps
    // decoding order.
    while (!ordering->waiting.isEmpty() && ordering->waiting.first().shown >= 0 && !failed) {
        const CVideoPictureOrder::Sample sample = ordering->waiting.takeFirst();
        // Passed to write_video_frame through the member, where it becomes the showing time.
        shownIndex = sample.shown;
        const FrameTypes type = sample.key ? (pendingType == 98 ? H265Idr : H264Idr)
                                           : (pendingType == 98 ? H265Trail : H264Slice);
        write_data(reinterpret_cast<const uchar *>(sample.bytes.constData()), sample.bytes.size(), type);
    }
}

bool CVideoMp4Writer::convert(const QByteArray &packet, QByteArrayList *converted)
{
    if (!h265Decoder.context) {
        h265Decoder.context = openDecoder(AV_CODEC_ID_HEVC);
        h265Decoder.packet = av_packet_alloc();
        h265Decoder.frame = av_frame_alloc();
        if (!h265Decoder.context || !h265Decoder.packet || !h265Decoder.frame) {
            conversionBroken = true;
            return false;
        }
    }
    // A refused packet is skipped and the export goes on, unless the picture size was the reason;
    // refusesSize then ends it with a message.
    if (!sendBytes(h265Decoder.context, h265Decoder.packet, packet)) {
        refusesSize(h265Decoder.context);
        return false;
    }
    // Checked before any picture is taken, because the encoder is opened with the decoder's size.
    if (refusesSize(h265Decoder.context))
        return false;
    while (!failed && !conversionBroken && avcodec_receive_frame(h265Decoder.context, h265Decoder.frame) >= 0) {
        encodePicture(h265Decoder.frame, converted);
        av_frame_unref(h265Decoder.frame);
    }
    return !converted->isEmpty();
}

void CVideoMp4Writer::encodePicture(AVFrame *picture, QByteArrayList *converted)
{
    // Opened only now because size, group length and the number of B pictures are copied from the
    // decoder, which knows them once it has given a picture.
    if (!h264Encoder.context && !openConversionEncoder()) {
        conversionBroken = true;
        return;
    }
    // The encoder may hold this picture back for a while. Sound that comes meanwhile is put into
    // waitingSound and written once the file opens.
    if (!videoStarted)
        startVideo();
    // Rising times, so the encoder keeps every picture.
    picture->pts = ++convertedPictures * videoTimeScale / frameRate;
    // The decoder leaves the source picture's type here. Clearing it lets the encoder choose its
    // own types instead of being told to repeat them.
    picture->pict_type = AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(h264Encoder.context, picture) < 0)
        return;
    while (avcodec_receive_packet(h264Encoder.context, h264Encoder.packet) >= 0) {
        converted->append(QByteArray(reinterpret_cast<const char *>(h264Encoder.packet->data), h264Encoder.packet->size));
        av_packet_unref(h264Encoder.packet);
    }
    // Repeated after each picture until the first packet appears, since the encoder can take
    // several pictures before it gives one. The encoder is opened without the global header flag,
    // so its sets are in the packets.
    if (convertedSps.isEmpty()) {
        // The encoder's own parameter sets describe the converted track; they
        // lead its first packet.
        for (const QByteArray &bytes : qAsConst(*converted)) {
            for (const QByteArray &unit : nalUnits(bytes)) {
                const FrameTypes unitType = getFrameType(unit + QByteArray(8, '\0'), 96);
                if (unitType == H264Sps && convertedSps.isEmpty())
                    convertedSps = unit;
                else if (unitType == H264Pps && convertedPps.isEmpty())
                    convertedPps = unit;
            }
        }
    }
}

bool CVideoMp4Writer::openConversionEncoder()
{
    h264Encoder.codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    h264Encoder.context = h264Encoder.codec ? avcodec_alloc_context3(h264Encoder.codec) : nullptr;
    if (!h264Encoder.context) {
        qCDebug(lcVideo) << "AVCodec context error!";
        return false;
    }
    AVCodecContext *source = h265Decoder.context;
    AVCodecContext *encoder = h264Encoder.context;
    encoder->bit_rate = settings.quality * source->bit_rate;
    encoder->width = source->width;
    encoder->height = source->height;
    // The same unit as the times encodePicture gives the pictures.
    encoder->time_base = AVRational { 1, videoTimeScale };
    encoder->framerate = AVRational { frameRate, 1 };
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->gop_size = source->gop_size;
    encoder->max_b_frames = source->max_b_frames;
    // Both are options of the encoder itself: set on the codec context they
    // would be lost, and a bit rate alone makes the first pictures flat grey
    // while the rate control settles.
    if (encoder->priv_data) {
        av_opt_set(encoder->priv_data, "preset", settings.preset.constData(), 0);
        av_opt_set(encoder->priv_data, "crf", "0", 0);
    }
    h264Encoder.packet = av_packet_alloc();
    if (!h264Encoder.packet || avcodec_open2(encoder, h264Encoder.codec, nullptr) < 0) {
        qCDebug(lcVideo) << "AVCodec open error!";
        return false;
    }
    return true;
}

// A null packet or frame tells libavcodec that no more input follows. The encoder accepts no
// picture after its null frame, so everything from the decoder must be encoded first. The results
// go through writeVideoPacket like any others and can still open the file.
void CVideoMp4Writer::drainConversion()
{
    // The decoder's held-back pictures first, then the encoder's look-ahead.
    if (h265Decoder.context && avcodec_is_open(h265Decoder.context) && h265Decoder.frame && !failed
        && avcodec_send_packet(h265Decoder.context, nullptr) >= 0) {
        QByteArrayList converted;
        while (!conversionBroken && avcodec_receive_frame(h265Decoder.context, h265Decoder.frame) >= 0) {
            encodePicture(h265Decoder.frame, &converted);
            av_frame_unref(h265Decoder.frame);
        }
        for (const QByteArray &bytes : qAsConst(converted))
            writeVideoPacket(96, bytes);
    }
    if (!h264Encoder.context || !avcodec_is_open(h264Encoder.context) || !h264Encoder.packet)
        return;
    if (avcodec_send_frame(h264Encoder.context, nullptr) < 0)
        return;
    while (avcodec_receive_packet(h264Encoder.context, h264Encoder.packet) >= 0) {
        // The bytes are copied, so the packet can be released before they are written.
        const QByteArray bytes(reinterpret_cast<const char *>(h264Encoder.packet->data), h264Encoder.packet->size);
        av_packet_unref(h264Encoder.packet);
        writeVideoPacket(96, bytes);
    }
}

// Opens the file at the first key picture and writes to it from then on; other samples before that
// are passed over with 0. Each failed step while opening undoes what was made so far and leaves
// `output` null.
int CVideoMp4Writer::write_data(const uchar *data, int length, FrameTypes type)
{
    if (!data || length < 0)
        return -1;
    if (output) {
        write_video_frame(data, length);
        return 0;
    }
    if (type != H264Idr && type != H264Sps && type != H265Idr)
        return 0;
    const QByteArray path = settings.path.toUtf8();
    if (avformat_alloc_output_context2(&output, nullptr, "mp4", path.constData()) < 0 || !output) {
        qCDebug(lcVideo) << "alloc output context failed.";
        output = nullptr;
        fail(tr("The MP4 file cannot be made."));
        return -1;
    }
    av_dict_set(&output->metadata, "title", title().constData(), 0);
    av_dict_set(&output->metadata, "comment", comment().constData(), 0);
    if (!(output->oformat->flags & AVFMT_NOFILE) && avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE) < 0) {
        qCDebug(lcVideo) << "Could not open output file";
        closeContext();
        fail(tr("The file \"%1\" cannot be written.").arg(settings.path));
        return -1;
    }
    // Both tracks must exist before the header is written, since it lists them; none can be added
    // later.
    if (add_video_stream() < 0 || (settings.exportAudio && add_audio_stream() < 0)) {
        closeContext();
        closeAudio();
        fail(tr("The tracks of the MP4 file cannot be made."));
        return -1;
    }
    // The movie's own time scale matches the track's, so the first sample's
    // offset (one frame time) is kept exactly.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movie_timescale", "90000", 0);
    // Entries the muxer did not use come back in the dictionary, so it is freed whether or not the
    // header was written.
    const int header = avformat_write_header(output, &options);
    av_dict_free(&options);
    if (header < 0) {
        qCDebug(lcVideo) << "write header failed";
        closeContext();
        closeAudio();
        failWrite(header);
        return -1;
    }
    // Set once the header is in the file. Unlike `output` it stays set after closing, so it still
    // tells that a file was begun.
    opened = true;
    write_video_frame(data, length);
    writeWaitingSound();
    return 0;
}

int CVideoMp4Writer::add_video_stream()
{
    AVStream *stream = avformat_new_stream(output, nullptr);
    if (!stream) {
        qCDebug(lcVideo) << "open video avstream failed";
        return -1;
    }
    const bool converted = converting(videoType) && h264Encoder.context;
    // A converted track must be described by the encoder that makes its bytes; otherwise the
    // decoder's knowledge of the archive stream is used.
    AVCodecContext *described = converted ? h264Encoder.context : videoDecoder;
    if (described)
        avcodec_parameters_from_context(stream->codecpar, described);
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    if (converted)
        setExtradata(stream->codecpar, convertedSps + convertedPps);
    else
        setExtradata(stream->codecpar, (videoType == 98 ? vps : QByteArray()) + sps + pps);
    // The tag copied from the codec context may not fit MP4; 0 lets the muxer choose one.
    stream->codecpar->codec_tag = 0;
    // This is only a request: the muxer may pick another unit when it writes the header, so the
    // packet times are rescaled before writing.
    stream->time_base = AVRational { 1, videoTimeScale };
    stream->id = 0;
    videoStreamIndex = stream->index;
    return 0;
}

void CVideoMp4Writer::write_video_frame(const uchar *data, int length)
{
    if (!output || videoStreamIndex < 0)
        return;
    // Counted before the allocation, so a picture lost there leaves a gap and the later decoding
    // times stay where they belong.
    ++videoPacketCount;
    AVPacket *packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, length) < 0) {
        av_packet_free(&packet);
        return;
    }
    std::memcpy(packet->data, data, size_t(length));
    packet->stream_index = videoStreamIndex;
    // The archive's own frame rate times the pictures, so that the video
    // track lasts as long as the sound beside it. Decoding times run ahead
    // of showing times by the stream's reordering depth.
    if (dtsShift < 0)
        dtsShift = reorderDepth();
    // At 25 pictures a second, the third packet with a shift of 2 gets dts 3600, and with
    // shownIndex 1 it gets pts 7200. Multiplying before dividing keeps rounding from adding up: at
    // 26 a picture lasts 3461 ticks, yet 26 pictures still end at exactly 90000. The shift is
    // fixed at the first packet, so decoding times keep even steps.
    packet->duration = videoTimeScale / frameRate;
    packet->pts = (shownIndex + 1) * videoTimeScale / frameRate;
    packet->dts = (videoPacketCount - dtsShift) * videoTimeScale / frameRate;
    // The muxer rejects a picture shown before it is decoded, so such a picture is moved to its
    // decoding time.
    if (packet->pts < packet->dts)
        packet->pts = packet->dts;
    av_packet_rescale_ts(packet, AVRational { 1, videoTimeScale }, output->streams[videoStreamIndex]->time_base);
    const int written = av_write_frame(output, packet);
    av_packet_free(&packet);
    if (written < 0)
        failWrite(written);
}

// Sets up the chain from A-law through 16-bit samples and planar floats to AAC, at one rate
// throughout. On failure the parts already made are left in place, and write_data releases them
// with closeContext and closeAudio.
int CVideoMp4Writer::add_audio_stream()
{
    sampleBuffer.assign(sampleBufferSize, 0);
    encoderInput.assign(encoderInputSize, 0);
    sampleFill = 0;

    soundDecoder.codec = avcodec_find_decoder(AV_CODEC_ID_PCM_ALAW);
    if (!soundDecoder.codec) {
        qCDebug(lcVideo) << "Could not find g711 decoder";
        return -1;
    }
    soundDecoder.context = avcodec_alloc_context3(soundDecoder.codec);
    if (!soundDecoder.context) {
        qCDebug(lcVideo) << "Could not alloc decoder context";
        return -1;
    }
    soundDecoder.context->sample_rate = soundRate;
    av_channel_layout_default(&soundDecoder.context->ch_layout, 1);
    soundDecoder.context->sample_fmt = AV_SAMPLE_FMT_S16;
    if (avcodec_open2(soundDecoder.context, soundDecoder.codec, nullptr) < 0) {
        qCDebug(lcVideo) << "Could not open audio decoder";
        return -1;
    }
    soundDecoder.packet = av_packet_alloc();
    soundDecoder.frame = av_frame_alloc();

    soundEncoder.codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!soundEncoder.codec) {
        qCDebug(lcVideo) << QStringLiteral("Could not find аас encoder");
        return -1;
    }
    soundEncoder.context = avcodec_alloc_context3(soundEncoder.codec);
    if (!soundEncoder.context) {
        qCDebug(lcVideo) << "Could not alloc encoder context";
        return -1;
    }
    AVCodecContext *encoder = soundEncoder.context;
    encoder->sample_rate = soundRate;
    av_channel_layout_default(&encoder->ch_layout, 1);
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->bit_rate = 64000;
    encoder->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
    encoder->time_base = AVRational { 1, soundRate };
    // MP4 keeps the AAC configuration in the track header, not in the packets. The flag must be
    // set before the encoder is opened, which then fills the extradata that is copied to the track
    // below.
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(encoder, soundEncoder.codec, nullptr);
    if (opened < 0) {
        qCDebug(lcVideo) << "Could not open audio encoder " << opened;
        return -1;
    }
    soundEncoder.packet = av_packet_alloc();
    soundEncoder.frame = av_frame_alloc();

    // Input and output have the same rate and channel count, so only the sample format changes and
    // the number of samples stays the same.
    AVChannelLayout mono;
    av_channel_layout_default(&mono, 1);
    if (swr_alloc_set_opts2(&resampler, &encoder->ch_layout, encoder->sample_fmt, soundRate, &mono,
            AV_SAMPLE_FMT_S16, soundRate, 0, nullptr)
            < 0
        || !resampler) {
        qCDebug(lcVideo) << "Could not allocate audio sample context";
        return -1;
    }
    if (swr_init(resampler) < 0) {
        qCDebug(lcVideo) << "could not open resample context";
        return -1;
    }
    AVStream *stream = avformat_new_stream(output, soundEncoder.codec);
    if (!stream) {
        qCDebug(lcVideo) << "open audio avstream failed";
        return -1;
    }
    if (avcodec_parameters_from_context(stream->codecpar, encoder) < 0) {
        qCDebug(lcVideo) << "Could not initialize stream parameters";
        return -1;
    }
    stream->id = 1;
    stream->time_base = AVRational { 1, soundRate };
    // Set as the last step: a negative index means there is no usable sound track, and the writing
    // methods test for it.
    audioStreamIndex = stream->index;
    return 0;
}

// Sound takes one of three ways: into `held` before the first key picture, into `waitingSound`
// until the file is open, and straight to the encoder after that.
void CVideoMp4Writer::processingAudio(int soundType, const QByteArray &packet, const QDateTime &moment)
{
    if (failed || exportFinished || !settings.exportAudio)
        return;
    if (soundType != 8) {
        qCDebug(lcVideo) << "CVideoExporterPrivate: unsupported audio type!";
        return;
    }
    // Sound goes with the pictures written: before the first key picture
    // only the sound of the chunk in hand is kept for it, and what comes
    // while the file is not open yet (a conversion holds pictures back)
    // waits for it.
    if (moment > settings.end)
        return;
    if (!videoStarted) {
        if (moment != heldMoment)
            held.clear();
        heldMoment = moment;
        held.append(packet);
        return;
    }
    if (!output || audioStreamIndex < 0) {
        waitingSound.append(packet);
        return;
    }
    // Waiting packets go first, or the sound would be written out of order.
    writeWaitingSound();
    write_audio_frame(packet);
}

void CVideoMp4Writer::startVideo()
{
    // The sound from here on goes with the pictures written, and so does the
    // sound of the chunk this first picture belongs to.
    videoStarted = true;
    waitingSound.clear();
    // Sound held from another chunk lies before the first picture and is dropped.
    if (heldMoment == currentMoment)
        waitingSound = held;
    held.clear();
}

void CVideoMp4Writer::writeWaitingSound()
{
    if (!output || audioStreamIndex < 0)
        return;
    // The list is emptied before writing, so no packet can be written twice.
    const QByteArrayList waiting = waitingSound;
    waitingSound.clear();
    for (const QByteArray &bytes : waiting)
        write_audio_frame(bytes);
}

void CVideoMp4Writer::write_audio_frame(const QByteArray &bytes)
{
    if (!output || audioStreamIndex < 0 || !soundDecoder.context || bytes.isEmpty())
        return;
    ++soundPacketsTaken;
    AVPacket *packet = soundDecoder.packet;
    av_packet_unref(packet);
    if (av_new_packet(packet, bytes.size()) < 0)
        return;
    std::memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
    const int sent = avcodec_send_packet(soundDecoder.context, packet);
    av_packet_unref(packet);
    if (sent < 0)
        return;
    AVFrame *frame = soundDecoder.frame;
    while (avcodec_receive_frame(soundDecoder.context, frame) >= 0) {
        const int bytesPerSample = av_get_bytes_per_sample(AVSampleFormat(frame->format));
        // One A-law byte becomes one 16-bit sample, so a packet of 160 bytes gives 320 here. The
        // seventh such packet brings the fill to 2240, one block of 2048 goes out and 192 bytes
        // remain.
        const int total = frame->ch_layout.nb_channels * frame->nb_samples * bytesPerSample;
        const auto *source = frame->data[0];
        // A frame larger than the room left goes in piece by piece, each
        // piece encoded out before the next one: nothing is written past the
        // buffer's end.
        for (int done = 0; done < total;) {
            const int piece = qMin(total - done, sampleBufferSize - sampleFill);
            std::memcpy(sampleBuffer.data() + sampleFill, source + done, size_t(piece));
            sampleFill += piece;
            done += piece;
            // A block that is exactly full stays, so at most one block is left at the end and a
            // single call in finish() covers it. This needs sampleBufferSize to be larger than a
            // block; otherwise a full buffer would leave no room and the loop would not advance.
            while (sampleFill > soundBlockBytes)
                encodeAudioBlock();
        }
        av_frame_unref(frame);
    }
}

void CVideoMp4Writer::encodeAudioBlock()
{
    // A block of 1024 samples, or the shorter rest at the end.
    const int bytes = qMin(sampleFill, soundBlockBytes);
    const int samples = bytes / 2;
    if (samples <= 0)
        return;
    std::memcpy(encoderInput.data(), sampleBuffer.data(), size_t(bytes));
    // The block leaves the buffer before anything can fail, so the loop in write_audio_frame ends
    // even when encoding does not work.
    sampleFill -= bytes;
    std::memmove(sampleBuffer.data(), sampleBuffer.data() + bytes, size_t(sampleFill));

    AVFrame *frame = soundEncoder.frame;
    av_frame_unref(frame);
    frame->nb_samples = samples;
    frame->format = soundEncoder.context->sample_fmt;
    frame->sample_rate = soundEncoder.context->sample_rate;
    if (av_channel_layout_copy(&frame->ch_layout, &soundEncoder.context->ch_layout) < 0)
        return;
    // The time is the number of samples before this block: the third one starts at 2048, or 0.256
    // seconds. The count moves on before the steps that can fail, so a lost block leaves a gap and
    // the sound after it stays in time with the video.
    frame->pts = soundSampleCount;
    soundSampleCount += samples;
    // Number of samples, format and channel layout must be set by now, as they decide the size of
    // the buffer.
    if (av_frame_get_buffer(frame, 0) < 0)
        return;
    const uint8_t *input[] = { encoderInput.data() };
    if (swr_convert(resampler, frame->data, samples, input, samples) < 0)
        return;
    if (avcodec_send_frame(soundEncoder.context, frame) < 0)
        return;
    writeEncoderPackets(soundEncoder.context, audioStreamIndex);
}

// Writes whatever the encoder has ready, which may be nothing. The packet used is the sound
// encoder's, so this serves the sound track only.
void CVideoMp4Writer::writeEncoderPackets(AVCodecContext *encoder, int streamIndex)
{
    AVPacket *packet = soundEncoder.packet;
    while (avcodec_receive_packet(encoder, packet) >= 0) {
        packet->stream_index = streamIndex;
        av_packet_rescale_ts(packet, encoder->time_base, output->streams[streamIndex]->time_base);
        const int written = av_write_frame(output, packet);
        av_packet_unref(packet);
        if (written < 0) {
            failWrite(written);
            return;
        }
    }
}

// May be called more than once: when no file is open after the flushing it returns without a
// signal. After a failure the file is still closed properly and `finished` still goes out, so
// `failed` must be read to tell the outcome.
void CVideoMp4Writer::finish()
{
    // Pictures still held by the conversion and the last access unit
    // gathered are written first; they may open the file.
    if (converting(videoType) && !failed)
        drainConversion();
    flushSample();
    writeOrdered(true);
    if (!output)
        return;
    writeWaitingSound();
    if (audioStreamIndex >= 0 && soundEncoder.context) {
        // The rest of the samples as a last, shorter frame, then the encoder's delay.
        if (sampleFill > 0)
            encodeAudioBlock();
        if (avcodec_send_frame(soundEncoder.context, nullptr) >= 0)
            writeEncoderPackets(soundEncoder.context, audioStreamIndex);
    }
    // A null packet makes the muxer write out what it has buffered.
    const int flushed = av_write_frame(output, nullptr);
    if (flushed < 0)
        failWrite(flushed);
    // The index that players need is written with the trailer, so this is done even after a
    // failure, to keep what was written readable.
    const int completed = av_write_trailer(output);
    if (completed < 0)
        failWrite(completed);
    closeContext();
    closeAudio();
    if (videoDecoder)
        avcodec_free_context(&videoDecoder);
    closeAV(h264Encoder);
    closeAV(h265Decoder);
    freeEncoderPackets();
    // Sent last, when the file is closed, so a receiver may rename or open it at once.
    emit finished();
}

void CVideoMp4Writer::closeContext()
{
    if (!output)
        return;
    if (!(output->oformat->flags & AVFMT_NOFILE))
        avio_closep(&output->pb);
    avformat_free_context(output);
    output = nullptr;
    // The indexes belonged to the streams freed above; -1 makes the write methods return early.
    videoStreamIndex = -1;
    audioStreamIndex = -1;
}

// The libav free functions accept null and reset the pointers, so this can be repeated. The codec
// is a static description and is not freed.
void CVideoMp4Writer::closeAV(AV &av)
{
    avcodec_free_context(&av.context);
    av_packet_free(&av.packet);
    av_frame_free(&av.frame);
    av.codec = nullptr;
}

// Restarts the count from which encodePicture makes the times of the converted pictures.
void CVideoMp4Writer::freeEncoderPackets()
{
    convertedPictures = 0;
}

void CVideoMp4Writer::closeAudio()
{
    closeAV(soundDecoder);
    closeAV(soundEncoder);
    swr_free(&resampler);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<uchar>().swap(sampleBuffer);
    std::vector<uchar>().swap(encoderInput);
    sampleFill = 0;
    // The sound clock starts again from 0 with the next track.
    soundSampleCount = 0;
}

void CVideoMp4Writer::closeAll()
{
    if (videoDecoder)
        avcodec_free_context(&videoDecoder);
    // While a file is open the conversion stays as it is: its track is described by this encoder's
    // parameter sets, so a new stream must go on through the same encoder.
    if (!output) {
        closeAV(h264Encoder);
        closeAV(h265Decoder);
        convertedSps.clear();
        convertedPps.clear();
    }
    // With no stream type converting(videoType) is false until initialize sets the type again.
    videoType = -1;
}
