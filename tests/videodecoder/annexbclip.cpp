/*
 * Runs the ffmpeg command to make short H.264 or HEVC clips and cuts them into packets for decoder
 * tests. Both kinds of clip go through encode(), which has ffmpeg write a file, reads it back,
 * splits it at the start codes and groups the NAL units into pictures. Indexed clips carry the
 * frame number as light and dark columns, so makeIndexed() and indexOf() must agree on that
 * layout. reference() decodes the clip's file again, which must still be on disk.
 */
#include "annexbclip.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace AnnexBClip {

namespace {

// Twelve bits tell frames 0 to 4095 apart; frame 4096 would look like frame 0.
constexpr int indexBits = 12;

// Gives back what ffmpeg wrote to stdout. An empty result means failure only for calls that ask
// for output on stdout, since encoding runs write to a file.
QByteArray runFfmpeg(const QStringList &arguments, const QByteArray &input = {})
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
    if (!input.isEmpty()) {
        process.write(input);
        // ffmpeg reads its input until end of file, so it would wait for more frames if the
        // channel stayed open.
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "ffmpeg" << arguments.join(' ') << process.readAllStandardError();
        return {};
    }
    return process.readAllStandardOutput();
}

// Offset of the payload after the start code of a NAL unit.
int payloadOffset(const QByteArray &nal)
{
    return nal.startsWith(QByteArray("\0\0\0\1", 4)) ? 4 : 3;
}

// Slice types only: 1 to 5 in H.264, 0 to 31 in HEVC. Parameter sets, SEI and delimiters lie
// outside these ranges.
bool isVcl(int type, Codec codec)
{
    return codec == Codec::H264 ? (type >= 1 && type <= 5) : (type >= 0 && type <= 31);
}

// Whether a picture slice is the first of its picture: the first bit of the
// slice header (first_mb_in_slice = 0 in Exp-Golomb, or the HEVC flag).
bool firstSliceOfPicture(const QByteArray &nal, Codec codec)
{
    // The slice header follows a NAL header of one byte in H.264 and two in HEVC.
    const int at = payloadOffset(nal) + (codec == Codec::H264 ? 1 : 2);
    return at < nal.size() && (static_cast<unsigned char>(nal.at(at)) & 0x80);
}

} // namespace

QByteArrayList splitNals(const QByteArray &stream)
{
    QByteArrayList nals;
    int start = stream.indexOf(QByteArray("\0\0\1", 3));
    while (start >= 0) {
        if (start > 0 && stream.at(start - 1) == '\0')
            --start;   // four-byte start code
        // Searching from start + 4 gets past the current start code in either length. With
        // four-byte codes at 0 and 10 the pattern is found at 1 and 11: the first unit is bytes 0
        // to 9, and the next round steps back from 11 to 10.
        int next = stream.indexOf(QByteArray("\0\0\1", 3), start + 4);
        int end = next < 0 ? stream.size() : next;
        if (next > 0 && stream.at(next - 1) == '\0')
            end = next - 1;
        nals.append(stream.mid(start, end - start));
        start = next;
    }
    return nals;
}

// Needs at least one byte after the start code. For example, 0x67 gives 7 (SPS) in H.264 and 0x40
// gives 32 (VPS) in HEVC.
int nalType(const QByteArray &nal, Codec codec)
{
    const auto header = static_cast<unsigned char>(nal.at(payloadOffset(nal)));
    return codec == Codec::H264 ? (header & 0x1f) : ((header >> 1) & 0x3f);
}

QByteArrayList accessUnits(const QByteArrayList &nals, Codec codec)
{
    QByteArrayList units;
    QByteArray current;
    bool hasPicture = false;
    for (const QByteArray &nal : nals) {
        const int type = nalType(nal, codec);
        const bool vcl = isVcl(type, codec);
        const bool startsUnit = vcl ? firstSliceOfPicture(nal, codec) : true;
        // A unit closes only once it holds a slice, so SPS, PPS and the key slice stay together.
        // After that, a parameter set or the first slice of another picture opens the next unit,
        // while further slices of the same picture are appended.
        if (hasPicture && startsUnit) {
            units.append(current);
            current.clear();
            hasPicture = false;
        }
        current += nal;
        hasPicture = hasPicture || vcl;
    }
    // No later NAL unit closes the last picture, so it is added here.
    if (!current.isEmpty())
        units.append(current);
    return units;
}

namespace {

// Encodes raw 8-bit 4:2:0 input (or the moving test picture when `raw` is
// empty) into an Annex B clip.
Clip encode(const QString &dir, Codec codec, QSize size, int frames, const QString &encoderParams,
            const QString &pixelFormat, const QByteArray &raw)
{
    Clip clip;
    clip.codec = codec;
    clip.size = size;
    const bool h264 = codec == Codec::H264;
    clip.file = QStringLiteral("%1/%2x%3-%4-%5.%6")
                    .arg(dir).arg(size.width()).arg(size.height()).arg(pixelFormat)
                    .arg(QString::number(qHash(encoderParams)), h264 ? "h264" : "hevc");
    const QString sizeText = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    QStringList arguments;
    if (raw.isEmpty())
        arguments << "-f" << "lavfi" << "-i" << QStringLiteral("testsrc2=size=%1:rate=25").arg(sizeText);
    else
        arguments << "-f" << "rawvideo" << "-pix_fmt" << "yuv420p" << "-s" << sizeText << "-r" << "25" << "-i" << "-";
    arguments << "-frames:v" << QString::number(frames) << "-pix_fmt" << pixelFormat
              << "-c:v" << (h264 ? "libx264" : "libx265");
    QString params = encoderParams;
    // x265 logs through its own settings, so its level is set among the encoder parameters, joined
    // by a colon.
    if (!h264)
        params = params.isEmpty() ? QStringLiteral("log-level=error") : params + QStringLiteral(":log-level=error");
    if (!params.isEmpty())
        arguments << (h264 ? "-x264-params" : "-x265-params") << params;
    // Keeps an indexed clip from overwriting a test picture clip of the same size, format and
    // parameters: "352x288-" becomes "352x288-indexed-".
    if (!raw.isEmpty())
        clip.file.replace(QStringLiteral("x%1-").arg(size.height()), QStringLiteral("x%1-indexed-").arg(size.height()));
    arguments << "-f" << (h264 ? "h264" : "hevc") << clip.file;
    runFfmpeg(arguments, raw);
    QFile file(clip.file);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "no clip" << clip.file;
        // The caller gets codec, size and file name, but an empty stream and empty lists.
        return clip;
    }
    clip.stream = file.readAll();
    clip.nals = splitNals(clip.stream);
    clip.accessUnits = accessUnits(clip.nals, codec);
    return clip;
}

} // namespace

Clip make(const QString &dir, Codec codec, QSize size, int frames, const QString &encoderParams,
          const QString &pixelFormat)
{
    return encode(dir, codec, size, frames, encoderParams, pixelFormat, {});
}

// Frame i: the picture split into `indexBits` columns, bit b of i bright in
// column b, dark otherwise; chroma neutral.
Clip makeIndexed(const QString &dir, Codec codec, QSize size, int frames, const QString &encoderParams)
{
    const int width = size.width(), height = size.height();
    const int frameSize = width * height * 3 / 2;
    // Filling with 128 sets the neutral chroma at once; the loops below overwrite only the luma
    // plane.
    QByteArray raw(frameSize * frames, char(128));
    for (int i = 0; i < frames; ++i) {
        char *luma = raw.data() + i * frameSize;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                // At width 352, column 0 covers x = 0 to 29. Frame 5 (binary 101) is bright in
                // columns 0 and 2.
                const int bit = x * indexBits / width;
                luma[y * width + x] = char((i >> bit) & 1 ? 220 : 30);
            }
    }
    return encode(dir, codec, size, frames, encoderParams, QStringLiteral("yuv420p"), raw);
}

// Expects rows packed at exactly `width` bytes, and at least one pixel per column.
int indexOf(const unsigned char *picture, int width, int height)
{
    if (!picture || width < indexBits || height < 1)
        return -1;
    int index = 0;
    for (int bit = 0; bit < indexBits; ++bit) {
        // Samples the middle of each column, away from edges blurred by compression: x = 14 and 44
        // for bits 0 and 1 at width 352.
        const int x = (2 * bit + 1) * width / (2 * indexBits);
        const int value = picture[(height / 2) * width + x];
        // The bars are drawn at 30 and 220, so coding loss has wide room on both sides. A value
        // from 81 to 170 is neither, and the whole picture is rejected rather than misread.
        if (value > 170)
            index |= 1 << bit;
        else if (value > 80)
            return -1;
    }
    return index;
}

QByteArrayList reference(const Clip &clip)
{
    const QByteArray raw = runFfmpeg({"-i", clip.file, "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    // A 352 x 288 picture takes 152064 bytes; an incomplete picture at the end is dropped.
    const int frameSize = clip.size.width() * clip.size.height() * 3 / 2;
    QByteArrayList frames;
    for (int at = 0; at + frameSize <= raw.size(); at += frameSize)
        frames.append(raw.mid(at, frameSize));
    return frames;
}

} // namespace AnnexBClip
