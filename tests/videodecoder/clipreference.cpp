/*
 * Gets reference pictures and special HEVC clips from the ffmpeg command, for comparison with the
 * decoder under test. Both public functions pass data through a fixed file name in the given
 * directory, so a later call replaces the earlier file and calls sharing a directory must not
 * overlap.
 */
#include "clipreference.h"

#include <QFile>
#include <QProcess>
#include <QtDebug>

namespace ClipReference {

namespace {

// Waits up to two minutes. A failed start, a timeout, a crash or a nonzero exit code is logged and
// gives an empty array.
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

// Cuts back-to-back 4:2:0 pictures apart; trailing bytes short of a full picture are left out.
QByteArrayList splitPictures(const QByteArray &raw, int width, int height)
{
    const int frameSize = width * height * 3 / 2;
    QByteArrayList pictures;
    for (int at = 0; at + frameSize <= raw.size(); at += frameSize)
        pictures.append(raw.mid(at, frameSize));
    return pictures;
}

} // namespace

QByteArrayList decode(const QString &dir, const SClipSpec &spec, const QVector<SClipPacket> &packets)
{
    const bool h264 = spec.codec == SClipSpec::H264;
    const QString file = dir + (h264 ? "/reference.h264" : "/reference.hevc");
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    out.write(CVideoClip::stream(packets));
    // Closing flushes the buffered bytes, so ffmpeg reads the complete stream.
    out.close();
    // The input format is named outright, not left to probing. Samples of higher depth, such as
    // 10-bit, are converted to 8 bits here.
    const QByteArray raw = runFfmpeg({"-f", h264 ? "h264" : "hevc", "-i", file, "-f", "rawvideo", "-pix_fmt", "yuv420p", "-"});
    return splitPictures(raw, spec.width, spec.height);
}

QVector<QByteArray> ffmpegHevc(const QString &dir, int width, int height, int frames,
                               const QString &pixelFormat, const QString &encoderParams)
{
    const QString file = dir + "/ffmpeg.hevc";
    // The clip goes to the file, so stdout is not used. "bframes=0" reaches x265 as
    // "bframes=0:log-level=error".
    runFfmpeg({"-f", "lavfi", "-i", QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(width).arg(height),
               "-frames:v", QString::number(frames), "-pix_fmt", pixelFormat, "-c:v", "libx265",
               "-x265-params", encoderParams + ":log-level=error", "-f", "hevc", file});
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return CVideoClip::nalUnits(in.readAll());
}

} // namespace ClipReference
