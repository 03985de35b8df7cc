#include "annexbclip.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace AnnexBClip {

namespace {

QByteArray runFfmpeg(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"), QStringList{"-hide_banner", "-loglevel", "error", "-y"} + arguments);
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

bool isVcl(int type, Codec codec)
{
    return codec == Codec::H264 ? (type >= 1 && type <= 5) : (type >= 0 && type <= 31);
}

// Whether a picture slice is the first of its picture: the first bit of the
// slice header (first_mb_in_slice = 0 in Exp-Golomb, or the HEVC flag).
bool firstSliceOfPicture(const QByteArray &nal, Codec codec)
{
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
        int next = stream.indexOf(QByteArray("\0\0\1", 3), start + 4);
        int end = next < 0 ? stream.size() : next;
        if (next > 0 && stream.at(next - 1) == '\0')
            end = next - 1;
        nals.append(stream.mid(start, end - start));
        start = next;
    }
    return nals;
}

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
        if (hasPicture && startsUnit) {
            units.append(current);
            current.clear();
            hasPicture = false;
        }
        current += nal;
        hasPicture = hasPicture || vcl;
    }
    if (!current.isEmpty())
        units.append(current);
    return units;
}

Clip make(const QString &dir, Codec codec, QSize size, int frames, const QString &encoderParams,
          const QString &pixelFormat)
{
    Clip clip;
    clip.codec = codec;
    clip.size = size;
    const bool h264 = codec == Codec::H264;
    clip.file = QStringLiteral("%1/%2x%3-%4-%5.%6")
                    .arg(dir).arg(size.width()).arg(size.height()).arg(pixelFormat)
                    .arg(QString::number(qHash(encoderParams)), h264 ? "h264" : "hevc");
    QStringList arguments{"-f", "lavfi", "-i",
                          QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(size.width()).arg(size.height()),
                          "-frames:v", QString::number(frames), "-pix_fmt", pixelFormat,
                          "-c:v", h264 ? "libx264" : "libx265"};
    QString params = encoderParams;
    if (!h264)
        params = params.isEmpty() ? QStringLiteral("log-level=error") : params + QStringLiteral(":log-level=error");
    if (!params.isEmpty())
        arguments << (h264 ? "-x264-params" : "-x265-params") << params;
    arguments << "-f" << (h264 ? "h264" : "hevc") << clip.file;
    runFfmpeg(arguments);
    QFile file(clip.file);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "no clip" << clip.file;
        return clip;
    }
    clip.stream = file.readAll();
    clip.nals = splitNals(clip.stream);
    clip.accessUnits = accessUnits(clip.nals, codec);
    return clip;
}

QByteArrayList reference(const Clip &clip)
{
    const QByteArray raw = runFfmpeg({"-i", clip.file, "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    const int frameSize = clip.size.width() * clip.size.height() * 3 / 2;
    QByteArrayList frames;
    for (int at = 0; at + frameSize <= raw.size(); at += frameSize)
        frames.append(raw.mid(at, frameSize));
    return frames;
}

} // namespace AnnexBClip
