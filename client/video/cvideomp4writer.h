#pragma once
#include "sbuffer.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
class CVideoPictureOrder;

// The writing half of an archive export: takes the archive's video and sound
// packets chunk by chunk, learns the stream's parameter sets and picture size
// (refusing pictures above the largest resolution class), gathers the packets
// into one sample per picture timed at the archive's frame rate, opens an MP4
// file at the first key picture, converts H.265 to H.264 when asked, turns
// A-law sound into AAC and completes the file at the end, pictures and sound
// held by the codecs included. Runs entirely in the export thread; what stops
// an export is one warning of the video category and `errorString`, the rest
// are debug lines.
class CVideoMp4Writer : public QObject
{
    Q_OBJECT
public:
    // The classification of one video packet.
    enum FrameTypes {
        NoType = -1,
        H264Idr = 0,
        H264Slice = 1,
        Mpeg4B = 2,
        Mpeg4S = 3,
        H264Sps = 4,
        H264Pps = 5,
        H265Vps = 6,
        H265Sps = 7,
        H265Pps = 8,
        H265Sei = 9,
        H265Idr = 10,
        H265Trail = 11,
    };

    // What the export asks of the file.
    struct Settings
    {
        QString path;
        int channel = 0;
        int quality = 0;
        QDateTime start;
        QDateTime end;
        bool convertToH264 = true;
        bool exportAudio = true;
        QByteArray preset = "veryslow"; // of the conversion's encoder; the benchmark compares others
    };

    explicit CVideoMp4Writer(const Settings &settings, QObject *parent = nullptr);
    ~CVideoMp4Writer() override;

    static FrameTypes getFrameType(const QByteArray &packet, int payloadType);
    // The file's "title" and "comment".
    static QByteArray title();
    QByteArray comment() const;

    // Sets up for the chunk buffer's video type; false when no picture could
    // be learnt from it (the buffer is then not written).
    bool initialize(const SBuffer &buffer);
    void processingFrame(int payloadType, const QByteArray &packet, const QDateTime &moment);
    void processingAudio(int soundType, const QByteArray &packet, const QDateTime &moment);
    int write_data(const uchar *data, int length, FrameTypes type);
    // Completes and closes an open file and emits `finished`; nothing without one.
    void finish();

    int currentVideoType() const { return videoType; }
    bool isFailed() const { return failed; }
    // Why the export failed, for the operator; empty while it has not.
    QString errorString() const { return error; }
    // Whether a file was opened at some point of the run.
    bool wasOpened() const { return opened; }
    bool isFinished() const { return exportFinished; }
    bool isOpen() const { return output != nullptr; }
    // Samples written to the video track: one picture each.
    qint64 videoPackets() const { return videoPacketCount; }
    // Sound packets that reached the sound track's encoding.
    qint64 soundPackets() const { return soundPacketsTaken; }

    static constexpr int sampleBufferSize = 10485760;
    static constexpr int aacFrameSamples = 1024;

signals:
    void finished();

private:
    struct AV
    {
        const AVCodec *codec = nullptr;
        AVCodecContext *context = nullptr;
        AVPacket *packet = nullptr;
        AVFrame *frame = nullptr;
    };

    void write_video_frame(const uchar *data, int length);
    void write_audio_frame(const QByteArray &packet);
    int add_video_stream();
    int add_audio_stream();
    void encodeAudioBlock();
    void writeEncoderPackets(AVCodecContext *encoder, int streamIndex);
    bool convert(const QByteArray &packet, QByteArrayList *converted);
    void encodePicture(AVFrame *picture, QByteArrayList *converted);
    bool openConversionEncoder();
    void drainConversion();
    void writeVideoPacket(int payloadType, const QByteArray &packet);
    void flushSample();
    // Pictures of a stream with B-frames are written in decoding order but
    // shown in the order of their picture order counts: each sample waits
    // until its place in showing order is known.
    void orderSample(const QByteArray &sample, bool key);
    void writeOrdered(bool all);
    int reorderDepth() const;
    bool refusesSize(const AVCodecContext *decoder);
    void fail(const QString &message);
    // A write the muxer refused (the disk full, the times out of order) stops the export.
    void failWrite(int code);
    void writeWaitingSound();
    void startVideo();
    void encodeLastAudioBlock();
    bool converting(int payloadType) const;
    void closeAll();
    void closeAV(AV &av);
    void closeContext();
    void closeCodec() {}
    void freeEncoderPackets();
    void closeAudio();

    Settings settings;
    // video decoder of the chunk's type
    AVCodecContext *videoDecoder = nullptr;
    bool parametersParsed = false;
    int videoType = -1;
    AVFormatContext *output = nullptr;
    int videoStreamIndex = -1;
    int audioStreamIndex = -1;
    qint64 videoPacketCount = 0;
    AV soundDecoder;
    AV soundEncoder;
    SwrContext *resampler = nullptr;
    qint64 soundSampleCount = 0;
    qint64 soundPacketsTaken = 0;
    std::vector<uchar> encoderInput;
    std::vector<uchar> sampleBuffer;
    int sampleFill = 0;
    bool conversionBroken = false;
    AV h264Encoder;
    AV h265Decoder;
    qint64 convertedPictures = 0;
    QByteArray sps;
    QByteArray pps;
    QByteArray vps;
    QByteArray convertedSps;
    QByteArray convertedPps;
    // Sound of the written pictures that came before the file was open.
    QByteArrayList waitingSound;
    // Sound of the chunk at `heldMoment` while no picture has started: the
    // chunk's first picture may come a few packets after its first sound.
    QByteArrayList held;
    QDateTime heldMoment;
    QDateTime currentMoment; // of the video packet in hand
    bool videoStarted = false;
    // The access unit being gathered from the packets: written as one sample
    // when the next picture begins.
    QByteArray pendingSample;
    bool pendingPicture = false;
    bool pendingKey = false;
    int pendingType = 96;
    std::unique_ptr<CVideoPictureOrder> ordering;
    qint64 shownIndex = 0; // of the sample being written, in showing order
    int dtsShift = -1; // pictures the decoding times run ahead, fixed when the file opens
    int frameRate = 26;
    QString error;
    bool opened = false;
    bool failed = false;
    bool exportFinished = false;
};
