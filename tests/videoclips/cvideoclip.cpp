/*
 * Encodes painted pictures with libx264 or libx265 and returns the packets as byte arrays. The
 * constructor opens the encoder; each encode() paints the one shared frame, stamps it with its
 * index and passes it to Private::send(), which collects whatever packets are ready. flush()
 * drains the rest and ends the input. The codec context in Private doubles as the open state these
 * calls depend on, and make() runs the whole sequence. The A-law tone uses an encoder of its own
 * and shares no state with the clips.
 */
#include "cvideoclip.h"

#include "clipbarcode.h"

#include <cmath>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace {

// The encoders' progress and summary lines would fill every test log.
void quietLibraries()
{
    // Only FFmpeg's default level is lowered, so a level chosen elsewhere in the process stays in
    // force.
    if (av_log_get_level() == AV_LOG_INFO)
        av_log_set_level(AV_LOG_ERROR);
}

QString errorText(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLatin1(text);
}

// Builds the colon-separated option string for the encoder's own parser. With scenecut=0 the
// picture content adds no key frames, so they fall at the fixed interval: 0, 10, 20 for an
// interval of 10.
QByteArray encoderParameters(const SClipSpec &spec)
{
    QByteArray text = "keyint=" + QByteArray::number(spec.keyInterval)
        + ":min-keyint=" + QByteArray::number(spec.keyInterval) + ":scenecut=0"
        + ":bframes=" + QByteArray::number(spec.bFrames);
    if (spec.codec == SClipSpec::H264) {
        // A fixed number of B-frames, none of them used as a reference, keeps the packet order
        // predictable.
        text += ":b-adapt=0:b-pyramid=none";
        if (spec.repeatHeaders)
            text += ":repeat-headers=1";
        return text;
    }
    // x265 prints through its own logger, so av_log_set_level alone would not silence it.
    text += ":log-level=none:open-gop=0:frame-threads=1:pools=none:b-adapt=0:b-pyramid=0";
    text += spec.repeatHeaders ? ":repeat-headers=1" : ":repeat-headers=0";
    if (spec.delimiters)
        text += ":aud=1";
    // Slices and delimiters are set here for x265 only; for x264 open() sets them through the
    // context and the "aud" option.
    if (spec.slices > 1)
        text += ":slices=" + QByteArray::number(spec.slices);
    return text;
}

// The mask keeps luma between 64 and 191: at x = 10, y = 4 and index 3 the sum is 36, which gives
// 100. The index is part of each sum, so the pattern moves from picture to picture.
void paintPicture(AVFrame *frame, int index)
{
    const int width = frame->width;
    const int height = frame->height;
    for (int y = 0; y < height; ++y) {
        uint8_t *row = frame->data[0] + y * frame->linesize[0];
        for (int x = 0; x < width; ++x)
            row[x] = uint8_t(64 + ((2 * x + y + 4 * index) & 127));
    }
    // In 4:2:0 both chroma planes have half the width and height. The first stays within 128 to
    // 159, the second within 97 to 128.
    for (int plane = 1; plane < 3; ++plane) {
        for (int y = 0; y < height / 2; ++y) {
            uint8_t *row = frame->data[plane] + y * frame->linesize[plane];
            for (int x = 0; x < width / 2; ++x)
                row[x] = uint8_t(plane == 1 ? 128 + ((x + index) & 31) : 128 - ((y + index) & 31));
        }
    }
    // The barcode goes on last, since the pattern would otherwise paint over it.
    ClipBarcode::paint(frame->data[0], width, height, frame->linesize[0], index);
}

} // namespace

QStringList SClipSpec::variants()
{
    return { "h264-baseline", "h264-slices", "h264-aud", "h264-bframes", "hevc-repeat", "hevc-once" };
}

// `spec` is read as well as written: the fields copied below survive, while codec, slices,
// B-frames, delimiters and header mode start again from their defaults. An unknown name leaves it
// untouched.
bool SClipSpec::fromVariant(const QString &name, SClipSpec *spec)
{
    SClipSpec result;
    if (name == "h264-slices")
        result.slices = 4;
    else if (name == "h264-aud")
        result.delimiters = true;
    else if (name == "h264-bframes")
        result.bFrames = 2;
    else if (name == "hevc-repeat")
        result.codec = H265;
    else if (name == "hevc-once") {
        result.codec = H265;
        result.repeatHeaders = false;
    } else if (name != "h264-baseline")
        return false;
    // Keep what the caller chose beside the shape: size, rate, packing.
    result.width = spec->width;
    result.height = spec->height;
    result.framerate = spec->framerate;
    result.keyInterval = spec->keyInterval;
    result.nalPerPacket = spec->nalPerPacket;
    *spec = result;
    return true;
}

// Owns the encoder and the single frame and packet used again for each picture. A null context
// means not open.
struct CVideoClip::Private
{
    SClipSpec spec;
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    QByteArray headers; // parameter sets sent once, ahead of the first packet
    QString error;
    bool flushed = false;

    // The FFmpeg free functions accept null pointers, so this also works after an open() that
    // stopped halfway.
    ~Private()
    {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }

    // Freeing the context also sets it to null, which is what makes isOpen() false after a late
    // failure.
    bool fail(const QString &text)
    {
        error = text;
        avcodec_free_context(&context);
        return false;
    }

    bool open()
    {
        quietLibraries();
        if (spec.width < 64 || spec.height < 64 || spec.width % 2 || spec.height % 2 || spec.framerate < 1)
            return fail("CVideoClip: the size must be even and at least 64 x 64, the rate at least 1");
        const char *name = spec.codec == SClipSpec::H264 ? "libx264" : "libx265";
        const AVCodec *codec = avcodec_find_encoder_by_name(name);
        if (!codec)
            return fail(QString("CVideoClip: no encoder %1").arg(name));
        context = avcodec_alloc_context3(codec);
        if (!context)
            return fail("CVideoClip: no memory for the encoder");
        context->width = spec.width;
        context->height = spec.height;
        // One tick is one frame, so a picture's pts can be its plain frame index.
        context->time_base = AVRational { 1, spec.framerate };
        context->framerate = AVRational { spec.framerate, 1 };
        context->pix_fmt = AV_PIX_FMT_YUV420P;
        context->gop_size = spec.keyInterval;
        context->max_b_frames = spec.bFrames;
        context->thread_count = 1;
        if (spec.codec == SClipSpec::H264)
            context->slices = spec.slices;
        // This flag makes the encoder put the parameter sets into extradata, from where they are
        // taken after opening.
        if (!spec.repeatHeaders)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;

        AVDictionary *options = nullptr;
        av_dict_set(&options, "preset", "ultrafast", 0);
        av_dict_set(&options, "crf", "20", 0);
        if (spec.codec == SClipSpec::H264) {
            // Baseline has no B-frames, so the profile is forced only when none are asked for.
            if (spec.bFrames == 0)
                av_dict_set(&options, "profile", "baseline", 0);
            if (spec.delimiters)
                av_dict_set(&options, "aud", "1", 0);
            av_dict_set(&options, "x264-params", encoderParameters(spec).constData(), 0);
        } else {
            av_dict_set(&options, "x265-params", encoderParameters(spec).constData(), 0);
        }
        const int opened = avcodec_open2(context, codec, &options);
        // avcodec_open2 leaves the options it did not recognise in the dictionary, which therefore
        // has to be freed on success and failure alike.
        av_dict_free(&options);
        if (opened < 0)
            return fail(QString("CVideoClip: %1 does not open: %2").arg(name, errorText(opened)));
        if (!spec.repeatHeaders && context->extradata_size > 0)
            headers = QByteArray(reinterpret_cast<const char *>(context->extradata), context->extradata_size);

        frame = av_frame_alloc();
        packet = av_packet_alloc();
        if (!frame || !packet)
            return fail("CVideoClip: no memory for the pictures");
        // av_frame_get_buffer works out the plane sizes from these three fields, so they must be
        // set first.
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = spec.width;
        frame->height = spec.height;
        if (av_frame_get_buffer(frame, 0) < 0)
            return fail("CVideoClip: no memory for the pictures");
        return true;
    }

    // Hands one picture to the encoder and collects all packets that are ready, which may be none
    // or several. A null picture starts the drain.
    QVector<SClipPacket> send(AVFrame *picture)
    {
        QVector<SClipPacket> result;
        if (!context || flushed)
            return result;
        const int sent = avcodec_send_frame(context, picture);
        if (sent < 0) {
            error = "CVideoClip: the encoder refused a picture: " + errorText(sent);
            return result;
        }
        while (avcodec_receive_packet(context, packet) == 0) {
            QByteArray bytes(reinterpret_cast<const char *>(packet->data), packet->size);
            // The first packet to come out takes the headers with it; clearing them keeps them
            // from being sent again.
            if (!headers.isEmpty()) {
                bytes.prepend(headers);
                headers.clear();
            }
            const bool key = packet->flags & AV_PKT_FLAG_KEY;
            // The pts comes back with the picture it was given to. With two B-frames the packets
            // may come as 0, 3, 1, 2, because they leave in decoding order.
            const int index = int(packet->pts);
            // The bytes were copied above, so the packet's buffer can be released before the next
            // receive.
            av_packet_unref(packet);
            if (!spec.nalPerPacket) {
                result.append(SClipPacket { bytes, key, index });
                continue;
            }
            // The headers are already in front here, so each parameter set becomes a packet of its
            // own with the key flag and index of its picture.
            for (const QByteArray &unit : nalUnits(bytes))
                result.append(SClipPacket { unit, key, index });
        }
        return result;
    }
};

CVideoClip::CVideoClip(const SClipSpec &spec)
    : d(new Private)
{
    d->spec = spec;
    // The result is not needed: a failure shows in isOpen() and errorString().
    d->open();
}

CVideoClip::~CVideoClip() = default;

bool CVideoClip::isOpen() const
{
    return d->context;
}

QString CVideoClip::errorString() const
{
    return d->error;
}

const SClipSpec &CVideoClip::spec() const
{
    return d->spec;
}

QVector<SClipPacket> CVideoClip::encode(int index)
{
    if (!d->context || d->flushed || index < 0 || index > ClipBarcode::maximumIndex)
        return {};
    // The encoder may still hold a reference to the last picture's buffer. Painting into it would
    // change a picture not yet encoded, so the frame gets a new buffer in that case.
    if (av_frame_make_writable(d->frame) < 0) {
        d->error = "CVideoClip: no memory for the pictures";
        return {};
    }
    paintPicture(d->frame, index);
    d->frame->pts = index;
    // Leaves the choice of picture type to the encoder, so the key interval decides.
    d->frame->pict_type = AV_PICTURE_TYPE_NONE;
    return d->send(d->frame);
}

// A second call returns nothing, because send() stops once flushed is set. It must be set after
// the drain for the same reason.
QVector<SClipPacket> CVideoClip::flush()
{
    QVector<SClipPacket> result = d->send(nullptr);
    d->flushed = true;
    return result;
}

QVector<SClipPacket> CVideoClip::make(const SClipSpec &spec, int count, int first, QString *error)
{
    CVideoClip clip(spec);
    QVector<SClipPacket> packets;
    for (int index = first; clip.isOpen() && index < first + count; ++index)
        packets += clip.encode(index);
    packets += clip.flush();
    // An error at any picture discards the packets collected before it.
    if (!clip.errorString().isEmpty()) {
        if (error)
            *error = clip.errorString();
        return {};
    }
    return packets;
}

QByteArray CVideoClip::stream(const QVector<SClipPacket> &packets)
{
    QByteArray result;
    for (const SClipPacket &packet : packets)
        result += packet.data;
    return result;
}

QByteArray CVideoClip::frameList(const QVector<SClipPacket> &packets)
{
    QByteArray result;
    for (const SClipPacket &packet : packets)
        result += "|frame|" + packet.data;
    return result;
}

// Bytes ahead of the first start code are dropped, and input without a start code gives an empty
// list.
QVector<QByteArray> CVideoClip::nalUnits(const QByteArray &bytes)
{
    QVector<int> starts;
    for (int i = 0; i + 2 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
            // A zero ahead of the three-byte code belongs to the start code: with 00 00 00 01 at
            // bytes 10 to 13 the match is at 11 and the unit starts at 10.
            starts.append(i > 0 && bytes[i - 1] == 0 ? i - 1 : i);
            i += 2;
        }
    }
    QVector<QByteArray> units;
    for (int k = 0; k < starts.size(); ++k) {
        const int end = k + 1 < starts.size() ? starts[k + 1] : bytes.size();
        units.append(bytes.mid(starts[k], end - starts[k]));
    }
    return units;
}

// Gives an empty array when a step before the encoding fails. All samples go into one frame, which
// the PCM encoder takes at any length.
QByteArray CVideoClip::alaw(int count, int first)
{
    quietLibraries();
    QByteArray result;
    if (count <= 0)
        return result;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_PCM_ALAW);
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context)
        return result;
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    context->sample_rate = soundRate;
    av_channel_layout_default(&context->ch_layout, 1);
    AVFrame *frame = av_frame_alloc();
    AVPacket *packet = av_packet_alloc();
    if (frame && packet && avcodec_open2(context, codec, nullptr) == 0) {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->nb_samples = count;
        frame->sample_rate = soundRate;
        av_channel_layout_copy(&frame->ch_layout, &context->ch_layout);
        if (av_frame_get_buffer(frame, 0) == 0) {
            auto *samples = reinterpret_cast<int16_t *>(frame->data[0]);
            // The phase counts from `first`, so a piece starting at sample 160 continues one that
            // ended at 159.
            for (int i = 0; i < count; ++i)
                samples[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * (first + i) / soundRate));
            // PCM encoding holds no samples back, so no null frame is needed to drain it.
            if (avcodec_send_frame(context, frame) == 0) {
                while (avcodec_receive_packet(context, packet) == 0) {
                    result += QByteArray(reinterpret_cast<const char *>(packet->data), packet->size);
                    av_packet_unref(packet);
                }
            }
        }
    }
    // Failed steps above fall through to here, so the three objects are released on each path that
    // allocated them.
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&context);
    return result;
}
