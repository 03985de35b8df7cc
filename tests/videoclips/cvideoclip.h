#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// How a test clip is encoded: libx264 or libx265 through libavcodec, with the
// stream shapes the video tests need.
struct SClipSpec
{
    // The payload type codes of the video wire.
    enum Codec { H264 = 96, H265 = 98 };

    Codec codec = H264;
    int width = 352;
    int height = 288;
    int framerate = 25;
    int keyInterval = 25; // frames from one key frame to the next
    int bFrames = 0;
    int slices = 1; // slices per picture
    bool delimiters = false; // an access unit delimiter opens every access unit
    // Parameter sets before every key frame; false: once, ahead of the first packet.
    bool repeatHeaders = true;
    // One NAL unit per packet instead of one access unit per packet.
    bool nalPerPacket = false;

    // The named variants: "h264-baseline" (no B-frames, parameter sets before
    // every key frame), "h264-slices", "h264-aud", "h264-bframes",
    // "hevc-repeat" (parameter sets before every key frame), "hevc-once".
    static QStringList variants();
    static bool fromVariant(const QString &name, SClipSpec *spec);
};

// One packet of a clip: Annex B bytes with their start codes.
struct SClipPacket
{
    QByteArray data;
    bool key = false; // part of a key frame's access unit
    int index = -1; // frame index of the picture the packet's access unit carries
};

// An encoder of test pictures. Picture n carries the frame index n as a luma
// barcode (ClipBarcode) over a pattern that moves from frame to frame; every
// packet that comes out is Annex B. Used by the clip tool, the test peer's
// video module and the decoding tests.
//
//   QVector<SClipPacket> packets = CVideoClip::make(spec, 50);      // frames 0..49
//   CVideoClip live(spec); live.encode(n) ... live.flush();          // one picture at a time
class CVideoClip
{
public:
    explicit CVideoClip(const SClipSpec &spec);
    ~CVideoClip();
    CVideoClip(const CVideoClip &) = delete;
    CVideoClip &operator=(const CVideoClip &) = delete;

    bool isOpen() const;
    QString errorString() const;
    const SClipSpec &spec() const;

    // Encodes the picture of frame index `index` (0 .. ClipBarcode::maximumIndex);
    // returns the packets that came out, none while the encoder holds pictures back.
    QVector<SClipPacket> encode(int index);
    // Drains the pictures held back; the encoder takes no more pictures after it.
    QVector<SClipPacket> flush();

    // Frames first .. first + count - 1, flushed; empty with `error` set on failure.
    static QVector<SClipPacket> make(
        const SClipSpec &spec, int count, int first = 0, QString *error = nullptr);
    // The packets one after the other: an elementary stream ffprobe reads.
    static QByteArray stream(const QVector<SClipPacket> &packets);
    // Each packet preceded by "|frame|": the frame list of archive replies.
    static QByteArray frameList(const QVector<SClipPacket> &packets);
    // Splits Annex B bytes into NAL units, each with its start code.
    static QVector<QByteArray> nalUnits(const QByteArray &bytes);
    // A-law (G.711) sound at 8000 samples a second, mono: a 440 Hz tone,
    // `count` samples starting at sample `first` of the tone.
    static QByteArray alaw(int count, int first = 0);

    static constexpr int soundRate = 8000;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
