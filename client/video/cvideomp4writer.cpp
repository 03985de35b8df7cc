#include "cvideomp4writer.h"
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

constexpr int videoTimeScale = 90000;
constexpr int assumedRate = 26;
constexpr int sampleDuration = 3461;
constexpr int soundRate = 8000;
constexpr int soundBlockBytes = CVideoMp4Writer::aacFrameSamples * 2; // 16-bit mono
constexpr int encoderInputSize = 20480;

// Offset of the NAL header byte after the start code, or -1.
int headerOffset(const QByteArray &packet, int from = 0)
{
    const auto *bytes = reinterpret_cast<const uchar *>(packet.constData()) + from;
    const int size = packet.size() - from;
    if (size >= 4 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 1)
        return from + 3;
    if (size >= 5 && bytes[0] == 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 1)
        return from + 4;
    return -1;
}

// The pieces of a packet cut at every four-byte start code found from its 5th byte on.
QByteArrayList cutAtStartCodes(const QByteArray &packet)
{
    static const QByteArray startCode("\0\0\0\1", 4);
    QByteArrayList pieces;
    int begin = 0;
    int next = packet.indexOf(startCode, 4);
    while (next >= 0) {
        pieces.append(packet.mid(begin, next - begin));
        begin = next;
        next = packet.indexOf(startCode, begin + 4);
    }
    pieces.append(packet.mid(begin));
    return pieces;
}

// The NAL units of Annex B bytes, each with its start code (three or four bytes).
QByteArrayList nalUnits(const QByteArray &bytes)
{
    QByteArrayList units;
    int begin = -1;
    for (int i = 0; i + 3 <= bytes.size(); ++i) {
        if (bytes[i] != 0 || bytes[i + 1] != 0 || bytes[i + 2] != 1)
            continue;
        const int start = (i > 0 && bytes[i - 1] == 0) ? i - 1 : i;
        if (begin >= 0)
            units.append(bytes.mid(begin, start - begin));
        begin = start;
        i += 2;
    }
    if (begin >= 0)
        units.append(bytes.mid(begin));
    return units;
}

void setExtradata(AVCodecParameters *parameters, const QByteArray &data)
{
    av_freep(&parameters->extradata);
    parameters->extradata_size = 0;
    if (data.isEmpty())
        return;
    parameters->extradata = static_cast<uint8_t *>(av_mallocz(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!parameters->extradata)
        return;
    std::memcpy(parameters->extradata, data.constData(), size_t(data.size()));
    parameters->extradata_size = data.size();
}

// Sends one packet and takes one picture; false without a picture.
bool decodeOne(AVCodecContext *decoder, AVPacket *packet, AVFrame *frame, const QByteArray &bytes)
{
    av_packet_unref(packet);
    if (av_new_packet(packet, bytes.size()) < 0)
        return false;
    std::memcpy(packet->data, bytes.constData(), size_t(bytes.size()));
    const int sent = avcodec_send_packet(decoder, packet);
    av_packet_unref(packet);
    if (sent < 0 && sent != AVERROR(EAGAIN))
        return false;
    av_frame_unref(frame);
    return avcodec_receive_frame(decoder, frame) >= 0;
}

AVCodecContext *openDecoder(AVCodecID id)
{
    const AVCodec *codec = avcodec_find_decoder(id);
    AVCodecContext *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        qCDebug(lcVideo) << "AVCodec context error!";
        return nullptr;
    }
    context->thread_count = 1; // one packet in, one picture out
    if (avcodec_open2(context, codec, nullptr) < 0) {
        qCDebug(lcVideo) << "AVCodec open error!";
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

CVideoMp4Writer::CVideoMp4Writer(const Settings &settings, QObject *parent)
    : QObject(parent)
    , settings(settings)
{
    routeAvLogToVideoCategory();
}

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
    if (packet.size() <= 6)
        return NoType;
    int header = headerOffset(packet);
    if (header < 0)
        return NoType;
    int fallback = -1;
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

bool CVideoMp4Writer::initialize(const SBuffer &buffer)
{
    closeAll();
    parametersParsed = false;
    const int type = buffer.videotype;
    videoDecoder = openDecoder(type == 98 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    if (!videoDecoder)
        return false;
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    for (const SBufferData &chunk : buffer.chunks) {
        for (const QByteArray &bytes : chunk.video) {
            const FrameTypes frameType = getFrameType(bytes, type);
            if (frameType == NoType)
                continue;
            if (packet && frame && decodeOne(videoDecoder, packet, frame, bytes) && !parametersParsed) {
                parametersParsed = true;
                qCDebug(lcVideo).nospace() << "Codex parameters parsed, " << videoDecoder->width << "x"
                                           << videoDecoder->height;
            }
            if (type == 98) {
                if (frameType == H265Vps) {
                    held.clear();
                    const QByteArrayList pieces = cutAtStartCodes(bytes);
                    vps = pieces.first();
                    for (int i = 1; i < pieces.size(); ++i) {
                        const FrameTypes piece = getFrameType(pieces[i], 98);
                        if (piece == H265Sps)
                            sps = pieces[i];
                        else if (piece == H265Pps)
                            pps = pieces[i];
                    }
                } else if (frameType == H265Sps) {
                    sps = bytes;
                } else if (frameType == H265Pps) {
                    pps = bytes;
                }
                continue;
            }
            if (frameType == H264Sps) {
                held.clear();
                const QByteArrayList pieces = cutAtStartCodes(bytes);
                sps = pieces.first();
                for (int i = 1; i < pieces.size(); ++i) {
                    if (getFrameType(pieces[i], 96) == H264Pps)
                        pps = pieces[i];
                }
            } else if (frameType == H264Pps) {
                pps = bytes;
            } else if (sps.isEmpty() || pps.isEmpty() || frameType == H264Idr) {
                held.clear();
            }
        }
    }
    av_packet_free(&packet);
    av_frame_free(&frame);
    videoType = type;
    return parametersParsed;
}

bool CVideoMp4Writer::converting(int payloadType) const
{
    return payloadType == 98 && settings.convertToH264 && !conversionBroken;
}

void CVideoMp4Writer::processingFrame(int payloadType, const QByteArray &packet, const QDateTime &)
{
    if (failed || exportFinished || packet.isEmpty())
        return;
    if (payloadType != 96 && payloadType != 98)
        payloadType = 96;
    if (payloadType == 98 && settings.convertToH264) {
        if (conversionBroken) {
            // The run ends here; the notice goes out even when no file was open.
            const bool open = output != nullptr;
            finish();
            exportFinished = true;
            if (!open)
                emit finished();
            return;
        }
        QByteArrayList converted;
        if (!convert(packet, &converted))
            return;
        for (const QByteArray &bytes : converted)
            writeVideoPacket(96, bytes);
        return;
    }
    writeVideoPacket(payloadType, packet);
}

void CVideoMp4Writer::writeVideoPacket(int payloadType, const QByteArray &packet)
{
    const FrameTypes type = getFrameType(packet, payloadType);
    if (type == NoType)
        return;
    write_data(reinterpret_cast<const uchar *>(packet.constData()), packet.size(), type);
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
    if (!decodeOne(h265Decoder.context, h265Decoder.packet, h265Decoder.frame, packet))
        return false;
    if (!h264Encoder.context && !openConversionEncoder()) {
        conversionBroken = true;
        return false;
    }
    AVFrame *picture = h265Decoder.frame;
    // Rising times, so the encoder keeps every picture.
    picture->pts = ++convertedPictures * videoTimeScale / assumedRate;
    picture->pict_type = AV_PICTURE_TYPE_NONE;
    if (avcodec_send_frame(h264Encoder.context, picture) < 0)
        return false;
    while (avcodec_receive_packet(h264Encoder.context, h264Encoder.packet) >= 0) {
        converted->append(QByteArray(reinterpret_cast<const char *>(h264Encoder.packet->data), h264Encoder.packet->size));
        av_packet_unref(h264Encoder.packet);
    }
    if (convertedSps.isEmpty()) {
        // The encoder's own parameter sets describe the converted track; they
        // lead its first packet.
        for (const QByteArray &bytes : *converted) {
            for (const QByteArray &unit : nalUnits(bytes)) {
                const FrameTypes unitType = getFrameType(unit + QByteArray(8, '\0'), 96);
                if (unitType == H264Sps && convertedSps.isEmpty())
                    convertedSps = unit;
                else if (unitType == H264Pps && convertedPps.isEmpty())
                    convertedPps = unit;
            }
        }
    }
    return !converted->isEmpty();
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
    encoder->time_base = AVRational { 1, videoTimeScale };
    encoder->pix_fmt = AV_PIX_FMT_YUV420P;
    encoder->gop_size = source->gop_size;
    encoder->max_b_frames = source->max_b_frames;
    if (encoder->priv_data)
        av_opt_set(encoder->priv_data, "preset", settings.preset.constData(), 0);
    av_opt_set(encoder, "crf", "0", 0);
    h264Encoder.packet = av_packet_alloc();
    if (!h264Encoder.packet || avcodec_open2(encoder, h264Encoder.codec, nullptr) < 0) {
        qCDebug(lcVideo) << "AVCodec open error!";
        return false;
    }
    return true;
}

void CVideoMp4Writer::drainConversion()
{
    if (!h264Encoder.context || !avcodec_is_open(h264Encoder.context) || !h264Encoder.packet)
        return;
    if (avcodec_send_frame(h264Encoder.context, nullptr) < 0)
        return;
    while (avcodec_receive_packet(h264Encoder.context, h264Encoder.packet) >= 0) {
        const QByteArray bytes(reinterpret_cast<const char *>(h264Encoder.packet->data), h264Encoder.packet->size);
        av_packet_unref(h264Encoder.packet);
        writeVideoPacket(96, bytes);
    }
}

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
        failed = true;
        return -1;
    }
    av_dict_set(&output->metadata, "title", title().constData(), 0);
    av_dict_set(&output->metadata, "comment", comment().constData(), 0);
    if (!(output->oformat->flags & AVFMT_NOFILE) && avio_open(&output->pb, path.constData(), AVIO_FLAG_WRITE) < 0) {
        qCDebug(lcVideo) << "Could not open output file";
        closeContext();
        failed = true;
        return -1;
    }
    if (add_video_stream() < 0 || (settings.exportAudio && add_audio_stream() < 0)) {
        closeContext();
        closeAudio();
        failed = true;
        return -1;
    }
    // The movie's own time scale matches the track's, so the first sample's
    // offset (one frame time) is kept exactly.
    AVDictionary *options = nullptr;
    av_dict_set(&options, "movie_timescale", "90000", 0);
    const int header = avformat_write_header(output, &options);
    av_dict_free(&options);
    if (header < 0) {
        qCDebug(lcVideo) << "write header failed";
        closeContext();
        closeAudio();
        return -1;
    }
    write_video_frame(data, length);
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
    AVCodecContext *described = converted ? h264Encoder.context : videoDecoder;
    if (described)
        avcodec_parameters_from_context(stream->codecpar, described);
    stream->codecpar->codec_type = AVMEDIA_TYPE_VIDEO;
    if (converted)
        setExtradata(stream->codecpar, convertedSps + convertedPps);
    else
        setExtradata(stream->codecpar, (videoType == 98 ? vps : QByteArray()) + sps + pps);
    stream->codecpar->codec_tag = 0;
    stream->time_base = AVRational { 1, videoTimeScale };
    stream->id = 0;
    videoStreamIndex = stream->index;
    return 0;
}

void CVideoMp4Writer::write_video_frame(const uchar *data, int length)
{
    if (!output || videoStreamIndex < 0)
        return;
    ++videoPacketCount;
    AVPacket *packet = av_packet_alloc();
    if (!packet || av_new_packet(packet, length) < 0) {
        av_packet_free(&packet);
        return;
    }
    std::memcpy(packet->data, data, size_t(length));
    packet->stream_index = videoStreamIndex;
    packet->duration = sampleDuration;
    packet->pts = packet->dts = videoPacketCount * videoTimeScale / assumedRate;
    av_packet_rescale_ts(packet, AVRational { 1, videoTimeScale }, output->streams[videoStreamIndex]->time_base);
    if (av_write_frame(output, packet) < 0)
        qCDebug(lcVideo) << "Write interleaved frame failed";
    av_packet_free(&packet);
}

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
    if (output->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    const int opened = avcodec_open2(encoder, soundEncoder.codec, nullptr);
    if (opened < 0) {
        qCDebug(lcVideo) << "Could not open audio encoder " << opened;
        return -1;
    }
    soundEncoder.packet = av_packet_alloc();
    soundEncoder.frame = av_frame_alloc();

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
    audioStreamIndex = stream->index;
    return 0;
}

void CVideoMp4Writer::processingAudio(int soundType, const QByteArray &packet, const QDateTime &moment)
{
    if (failed || exportFinished || !settings.exportAudio)
        return;
    if (soundType != 8) {
        qCDebug(lcVideo) << "CVideoExporterPrivate: unsupported audio type!";
        return;
    }
    if (moment < settings.start) {
        held.append(packet);
        return;
    }
    if (moment > settings.end)
        return;
    const QByteArrayList earlier = held;
    held.clear();
    for (const QByteArray &bytes : earlier)
        write_audio_frame(bytes);
    write_audio_frame(packet);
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
            while (sampleFill > soundBlockBytes)
                encodeAudioBlock();
        }
        av_frame_unref(frame);
    }
}

void CVideoMp4Writer::encodeAudioBlock()
{
    std::memcpy(encoderInput.data(), sampleBuffer.data(), soundBlockBytes);
    sampleFill -= soundBlockBytes;
    std::memmove(sampleBuffer.data(), sampleBuffer.data() + soundBlockBytes, size_t(sampleFill));

    AVFrame *frame = soundEncoder.frame;
    av_frame_unref(frame);
    frame->nb_samples = aacFrameSamples;
    frame->format = soundEncoder.context->sample_fmt;
    frame->sample_rate = soundEncoder.context->sample_rate;
    if (av_channel_layout_copy(&frame->ch_layout, &soundEncoder.context->ch_layout) < 0)
        return;
    frame->pts = soundSampleCount;
    soundSampleCount += aacFrameSamples;
    if (av_frame_get_buffer(frame, 0) < 0)
        return;
    const uint8_t *input[] = { encoderInput.data() };
    if (swr_convert(resampler, frame->data, aacFrameSamples, input, aacFrameSamples) < 0)
        return;
    if (avcodec_send_frame(soundEncoder.context, frame) < 0)
        return;
    writeEncoderPackets(soundEncoder.context, audioStreamIndex);
}

void CVideoMp4Writer::writeEncoderPackets(AVCodecContext *encoder, int streamIndex)
{
    AVPacket *packet = soundEncoder.packet;
    while (avcodec_receive_packet(encoder, packet) >= 0) {
        packet->stream_index = streamIndex;
        av_packet_rescale_ts(packet, encoder->time_base, output->streams[streamIndex]->time_base);
        if (av_write_frame(output, packet) < 0)
            qCDebug(lcVideo) << "Write interleaved frame failed";
        av_packet_unref(packet);
    }
}

void CVideoMp4Writer::finish()
{
    if (!output)
        return;
    if (converting(videoType))
        drainConversion();
    if (audioStreamIndex >= 0 && soundEncoder.context && avcodec_send_frame(soundEncoder.context, nullptr) >= 0)
        writeEncoderPackets(soundEncoder.context, audioStreamIndex);
    av_write_frame(output, nullptr);
    av_write_trailer(output);
    closeContext();
    closeAudio();
    if (videoDecoder)
        avcodec_free_context(&videoDecoder);
    closeAV(h264Encoder);
    closeAV(h265Decoder);
    freeEncoderPackets();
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
    videoStreamIndex = -1;
    audioStreamIndex = -1;
}

void CVideoMp4Writer::closeAV(AV &av)
{
    avcodec_free_context(&av.context);
    av_packet_free(&av.packet);
    av_frame_free(&av.frame);
    av.codec = nullptr;
}

void CVideoMp4Writer::freeEncoderPackets()
{
    convertedPictures = 0;
}

void CVideoMp4Writer::closeAudio()
{
    closeAV(soundDecoder);
    closeAV(soundEncoder);
    swr_free(&resampler);
    std::vector<uchar>().swap(sampleBuffer);
    std::vector<uchar>().swap(encoderInput);
    sampleFill = 0;
    soundSampleCount = 0;
}

void CVideoMp4Writer::closeAll()
{
    if (videoDecoder)
        avcodec_free_context(&videoDecoder);
    if (!output) {
        closeAV(h264Encoder);
        closeAV(h265Decoder);
        convertedSps.clear();
        convertedPps.clear();
    }
    videoType = -1;
}
