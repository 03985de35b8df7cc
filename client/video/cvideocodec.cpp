/*
 * Decodes H.264 and H.265 packets with libavcodec into tightly packed 8-bit 4:2:0 pictures.
 * decode() opens or reopens the decoder as needed and sends one packet; receive() then collects
 * the pictures that are ready, each converted by packFrame(). drain() ends the stream and collects
 * the rest, after which m_drained makes the next non-empty packet open a new context. The returned
 * frames belong to the caller, to be freed with Frame::release().
 */
#include "cvideocodec.h"

#include "video.h"
#include "videolog.h"

#include <QDebug>

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
}

namespace {

// How a decoded picture reaches the packed 8-bit 4:2:0 layout, if at all.
enum class Layout { Packed8, Shifted, Unusable };

Layout layoutOf(int format)
{
    const AVPixFmtDescriptor *desc = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(format));
    // Only planar YUV with chroma halved both ways passes, a log2 of 1 meaning half. Big-endian
    // samples are refused because shiftTo8Bit() does not swap bytes.
    if (!desc || desc->nb_components != 3 || !(desc->flags & AV_PIX_FMT_FLAG_PLANAR)
        || (desc->flags & (AV_PIX_FMT_FLAG_RGB | AV_PIX_FMT_FLAG_BE | AV_PIX_FMT_FLAG_HWACCEL
                           | AV_PIX_FMT_FLAG_PAL | AV_PIX_FMT_FLAG_ALPHA))
        || desc->log2_chroma_w != 1 || desc->log2_chroma_h != 1)
        return Layout::Unusable;
    // Each component needs a plane of its own. NV12, with U and V interleaved in one plane, fails
    // here.
    for (int i = 0; i < 3; ++i) {
        const AVComponentDescriptor &comp = desc->comp[i];
        if (comp.plane != i || comp.shift != 0 || comp.offset != 0 || comp.depth != desc->comp[0].depth)
            return Layout::Unusable;
    }
    const int depth = desc->comp[0].depth;
    if (depth == 8 && desc->comp[0].step == 1)
        return Layout::Packed8;
    // A step of 2 means two bytes a sample, which is how shiftTo8Bit() reads the rows.
    if (depth > 8 && depth <= 16 && desc->comp[0].step == 2)
        return Layout::Shifted;
    return Layout::Unusable;
}

// Picture of more than 8 bits a sample (10-bit HEVC): every sample is cut to
// its 8 high bits, plane by plane, row by row within each plane's own width.
unsigned char *shiftTo8Bit(const AVFrame *frame, int depth, int &size)
{
    const int width = frame->width, height = frame->height;
    const int chromaWidth = (width + 1) / 2, chromaHeight = (height + 1) / 2;
    // For 1920 x 1080 this is 2073600 + 2 * 960 * 540 = 3110400 bytes.
    size = width * height + 2 * chromaWidth * chromaHeight;
    auto *out = new unsigned char[size];
    unsigned char *to = out;
    const int shift = depth - 8;
    for (int plane = 0; plane < 3; ++plane) {
        const int planeWidth = plane ? chromaWidth : width;
        const int planeHeight = plane ? chromaHeight : height;
        for (int y = 0; y < planeHeight; ++y) {
            // linesize counts bytes and may include padding, so the row is found before the cast
            // to 16-bit samples.
            const auto *row = reinterpret_cast<const uint16_t *>(frame->data[plane] + y * frame->linesize[plane]);
            // A 10-bit 940 becomes 940 >> 2 = 235. The cap catches stray bits above the stated
            // depth, which would otherwise wrap round.
            for (int x = 0; x < planeWidth; ++x)
                *to++ = static_cast<unsigned char>(qMin<int>(row[x] >> shift, 255));
        }
    }
    return out;
}

// The tight copy of one decoded picture, or null when it cannot be shown.
CVideoCodec::Frame *packFrame(const AVFrame *frame)
{
    if (frame->linesize[0] == 0 || frame->width <= 0 || frame->height <= 0)
        return nullptr;
    // Multiplied in 64 bits so that the product cannot overflow, and checked before a buffer is
    // allocated.
    if (qint64(frame->width) * frame->height > CVideoCodec::maximumPixels) {
        qCDebug(lcVideo).noquote() << QStringLiteral("CVideoCodec::decode() picture of %1 x %2 refused: "
                                             "larger than the largest resolution class")
                                  .arg(frame->width)
                                  .arg(frame->height);
        return nullptr;
    }
    const Layout layout = layoutOf(frame->format);
    unsigned char *data = nullptr;
    if (layout == Layout::Packed8) {
        const auto format = static_cast<AVPixelFormat>(frame->format);
        // Alignment 1 leaves no padding between rows, the layout whose plane offsets
        // CTextureShader::updateState() computes.
        const int size = av_image_get_buffer_size(format, frame->width, frame->height, 1);
        if (size < 0)
            return nullptr;
        data = new unsigned char[size];
        if (av_image_copy_to_buffer(data, size, frame->data, frame->linesize, format,
                                    frame->width, frame->height, 1) < 0) {
            delete[] data;
            return nullptr;
        }
    } else if (layout == Layout::Shifted) {
        int size = 0;
        data = shiftTo8Bit(frame, av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame->format))->comp[0].depth, size);
    } else {
        qCDebug(lcVideo).noquote() << "CVideoCodec::decode() picture dropped, pixel format"
                           << av_get_pix_fmt_name(static_cast<AVPixelFormat>(frame->format));
        return nullptr;
    }
    auto *picture = new CVideoCodec::Frame;
    picture->data = data;
    picture->width = frame->width;
    picture->height = frame->height;
    return picture;
}

void releaseAll(QVector<CVideoCodec::Frame *> &frames)
{
    for (CVideoCodec::Frame *frame : qAsConst(frames))
        CVideoCodec::Frame::release(frame);
    frames.clear();
}

} // namespace

void CVideoCodec::Frame::release(Frame *frame)
{
    if (!frame)
        return;
    delete[] frame->data;
    delete frame;
}

CVideoCodec::CVideoCodec() = default;

CVideoCodec::~CVideoCodec()
{
    freeContext();
}

void CVideoCodec::createContext(int type)
{
    routeAvLogToVideoCategory();
    m_type = type;
    freeContext();
    const AVCodec *codec = nullptr;
    if (type == H264)
        codec = avcodec_find_decoder(AV_CODEC_ID_H264);
    else if (type == H265)
        codec = avcodec_find_decoder(AV_CODEC_ID_HEVC);
    // Any other type ends here without a context, and decode() then returns false.
    if (!codec)
        return;
    m_context = avcodec_alloc_context3(codec);
    if (!m_context)
        return;
    // The decoder itself refuses pictures above the bound before it
    // allocates them, whatever size a parameter set claims.
    m_context->max_pixels = maximumPixels;
    // Slice threads share the work within one picture; frame threads would hold pictures back and
    // add delay.
    if (m_threadCount > 1) {
        m_context->thread_count = m_threadCount;
        m_context->thread_type = FF_THREAD_SLICE;
    }
    if (avcodec_open2(m_context, codec, nullptr) < 0) {
        qCDebug(lcVideo).noquote() << "CVideoCodec::createContext() cannot open the decoder for type" << type;
        // This also sets m_context to null, so decode() sees that there is no decoder and tries
        // again with the next call.
        avcodec_free_context(&m_context);
    }
}

void CVideoCodec::freeContext()
{
    // Frees the codec's state as well as the context.
    avcodec_free_context(&m_context);
    // The mark belongs to the context just freed; a new one can take packets again.
    m_drained = false;
}

bool CVideoCodec::decode(int type, const QByteArray &packet, QVector<Frame *> &frames)
{
    // A drained decoder accepts no more packets, so the next real one needs a new context. An
    // empty packet does not reopen it for that reason alone.
    if (type != m_type || !m_context || (m_drained && !packet.isEmpty()))
        createContext(type);
    // An empty packet can therefore prepare a decoder for a type without decoding; frames is left
    // untouched.
    if (packet.isEmpty() || !m_context)
        return false;
    frames.clear();

    // The decoder reads a little past the end of its input, so the packet is
    // copied into a buffer of its own followed by zeroed padding.
    AVPacket *avPacket = av_packet_alloc();
    if (!avPacket)
        return false;
    if (av_new_packet(avPacket, packet.size()) < 0) {
        av_packet_free(&avPacket);
        return false;
    }
    std::memcpy(avPacket->data, packet.constData(), static_cast<size_t>(packet.size()));

    const int sent = avcodec_send_packet(m_context, avPacket);
    // The decoder holds its own reference to the data it still needs, so the packet can go at
    // once, whatever the result.
    av_packet_free(&avPacket);
    // Tested before the send result, so that an oversized stream is logged as such even when the
    // decoder has already refused the packet.
    if (qint64(m_context->width) * m_context->height > maximumPixels) {
        qCDebug(lcVideo).noquote() << QStringLiteral("CVideoCodec::decode() the stream declares pictures of %1 x %2, "
                                             "larger than the largest resolution class: refused")
                                  .arg(m_context->width)
                                  .arg(m_context->height);
        return false;
    }
    if (sent < 0)
        return false;
    return receive(frames);
}

bool CVideoCodec::drain(QVector<Frame *> &frames)
{
    frames.clear();
    // Once drained, a decoder has nothing more to give until it is reopened.
    if (!m_context || m_drained)
        return false;
    m_drained = true;
    // A null packet tells the decoder that the stream has ended, and it then gives out the
    // pictures it held back for reordering.
    if (avcodec_send_packet(m_context, nullptr) < 0)
        return false;
    return receive(frames);
}

bool CVideoCodec::receive(QVector<Frame *> &frames)
{
    // Runs until the decoder has no picture left, which also makes room for the next packet.
    for (;;) {
        AVFrame *frame = av_frame_alloc();
        if (!frame) {
            releaseAll(frames);
            return false;
        }
        const int received = avcodec_receive_frame(m_context, frame);
        // EAGAIN means that more input is needed, EOF that a drained decoder is empty. Both are
        // normal ends, yet the result is false when no picture came, so false does not by itself
        // mean an error.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
            av_frame_free(&frame);
            return !frames.isEmpty();
        }
        if (received < 0) {
            av_frame_free(&frame);
            // Pictures collected before the error are freed too, so a failure never leaves the
            // caller with a partial list.
            releaseAll(frames);
            return false;
        }
        // A picture that cannot be shown is left out, and the loop goes on to the next.
        if (Frame *picture = packFrame(frame))
            frames.append(picture);
        av_frame_free(&frame);
    }
}
