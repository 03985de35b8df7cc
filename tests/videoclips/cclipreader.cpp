/*
 * Turns the bytes of a coded clip into frame indices: the parser assembles access units, the
 * decoder makes pictures of them, and ClipBarcode reads each picture's luma plane. Parser and
 * decoder keep state between calls, so packets must come in stream order and flush belongs at the
 * end. A null codec context marks a reader that could not be opened, and decode and flush then
 * return nothing.
 */
#include "cclipreader.h"

#include "clipbarcode.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

struct CClipReader::Private
{
    AVCodecContext *context = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    AVCodecParserContext *parser = nullptr;
    int width = 0;
    int height = 0;

    ~Private()
    {
        // These calls all accept null, so a reader whose constructor stopped early is released the
        // same way.
        av_parser_close(parser);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
    }

    // Cuts the bytes into access units with libavcodec's parser, so that any
    // packing (one NAL unit, one access unit, a whole stream) decodes alike.
    QVector<int> parse(const uint8_t *data, int size)
    {
        QVector<int> indices;
        // Size 0 tells the parser that the stream has ended, so it hands out the unit it was
        // holding. That takes a single pass, hence the break below.
        const bool flushing = size == 0;
        while (size > 0 || flushing) {
            uint8_t *unit = nullptr;
            int unitSize = 0;
            // The unit may hold bytes from earlier calls, so its size is unrelated to the count of
            // bytes used here.
            const int used = av_parser_parse2(
                parser, context, &unit, &unitSize, data, size, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (used < 0)
                break;
            if (unitSize > 0) {
                packet->data = unit;
                packet->size = unitSize;
                indices += send(packet);
                // The packet only borrows the parser's bytes; clearing it leaves no stale pointer
                // for later.
                packet->data = nullptr;
                packet->size = 0;
            }
            if (flushing)
                break;
            data += used;
            size -= used;
        }
        return indices;
    }

    QVector<int> send(const AVPacket *input)
    {
        QVector<int> indices;
        // A null input starts draining, after which the decoder refuses further packets.
        if (!context || avcodec_send_packet(context, input) < 0)
            return indices;
        // One packet can release several pictures or none, so this reads until the decoder has no
        // more to give.
        while (avcodec_receive_frame(context, frame) == 0) {
            width = frame->width;
            height = frame->height;
            // The decoder may pad its rows, so the stride is linesize and not the width.
            indices.append(ClipBarcode::read(frame->data[0], frame->width, frame->height, frame->linesize[0]));
            av_frame_unref(frame);
        }
        return indices;
    }
};

CClipReader::CClipReader(int payloadType)
    : d(new Private)
{
    const AVCodec *codec = avcodec_find_decoder(
        payloadType == 96 ? AV_CODEC_ID_H264 : payloadType == 98 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_NONE);
    if (!codec)
        return;
    d->context = avcodec_alloc_context3(codec);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    d->parser = av_parser_init(codec->id);
    if (!d->context || !d->frame || !d->packet || !d->parser) {
        avcodec_free_context(&d->context);
        return;
    }
    // One thread: every picture comes out as soon as its packet is in.
    d->context->thread_count = 1;
    if (avcodec_open2(d->context, codec, nullptr) < 0)
        avcodec_free_context(&d->context);
}

CClipReader::~CClipReader() = default;

bool CClipReader::isOpen() const
{
    return d->context;
}

QVector<int> CClipReader::decode(const QByteArray &packet)
{
    if (!d->context || packet.isEmpty())
        return {};
    // libavcodec reads up to its padding past the end of the input.
    QByteArray padded = packet;
    padded.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
    // The size passed is that of the original packet, so the padding is not parsed as stream data.
    return d->parse(reinterpret_cast<const uint8_t *>(padded.constData()), packet.size());
}

QVector<int> CClipReader::flush()
{
    if (!d->context)
        return {};
    // The parser's last unit has to reach the decoder before the null packet ends its input.
    QVector<int> indices = d->parse(nullptr, 0);
    return indices + d->send(nullptr);
}

int CClipReader::width() const
{
    return d->width;
}

int CClipReader::height() const
{
    return d->height;
}
