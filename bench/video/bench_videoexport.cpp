// Export speed of the MP4 writer: pictures written per second for passthrough
// and for the H.265 to H.264 conversion at VGA and Full HD, from clips encoded
// before the clock starts, beside the ffmpeg command doing the same conversion
// of the same clip on the same cores (the writer's encoder options; the
// decoder on one thread and the encoder on the encoder's own default of all
// cores, as in the writer). Usage: bench_videoexport [seconds of video, default 10]
#include "cvideoclip.h"
#include "cvideomp4writer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

struct Clip
{
    QList<SBuffer> chunks;
    int pictures = 0;
};

Clip makeClip(SClipSpec::Codec codec, const QSize &size, int seconds)
{
    SClipSpec spec;
    spec.codec = codec;
    spec.width = size.width();
    spec.height = size.height();
    spec.nalPerPacket = true;
    Clip clip;
    const QDateTime start(QDate(2023, 5, 1), QTime(10, 0));
    for (int second = 0; second < seconds; ++second) {
        SBuffer buffer;
        buffer.videotype = codec;
        buffer.soundtype = 8;
        SBufferData &data = buffer.chunks[start.addSecs(second)];
        for (const SClipPacket &packet : CVideoClip::make(spec, 25, second * 25)) {
            QByteArray bytes = packet.data;
            // Key pictures as cameras label them (IDR_W_RADL).
            if (codec == SClipSpec::H265 && bytes.size() > 4 && ((uchar(bytes[4]) >> 1) & 0x3f) == 20)
                bytes[4] = char((uchar(bytes[4]) & 0x81) | (19 << 1));
            data.video.append(bytes);
        }
        clip.pictures += 25;
        clip.chunks.append(buffer);
    }
    return clip;
}

double run(const Clip &clip, const QString &path, bool convert, const QByteArray &preset)
{
    CVideoMp4Writer::Settings settings;
    settings.path = path;
    settings.channel = 5;
    settings.start = clip.chunks.first().chunks.firstKey();
    settings.end = settings.start.addSecs(clip.chunks.size());
    settings.convertToH264 = convert;
    settings.exportAudio = false;
    settings.preset = preset;
    CVideoMp4Writer writer(settings);
    QElapsedTimer timer;
    timer.start();
    for (const SBuffer &buffer : clip.chunks) {
        if (buffer.videotype != writer.currentVideoType() && !writer.initialize(buffer))
            continue;
        for (auto chunk = buffer.chunks.begin(); chunk != buffer.chunks.end(); ++chunk) {
            for (const QByteArray &packet : chunk.value().video)
                writer.processingFrame(buffer.videotype, packet, chunk.key());
        }
    }
    writer.finish();
    return clip.pictures * 1000.0 / qMax<qint64>(1, timer.elapsed());
}

// The clip's packets as one elementary stream, for the ffmpeg command.
QByteArray elementaryStream(const Clip &clip)
{
    QByteArray bytes;
    for (const SBuffer &buffer : clip.chunks) {
        for (const SBufferData &chunk : buffer.chunks) {
            for (const QByteArray &packet : chunk.video)
                bytes += packet;
        }
    }
    return bytes;
}

// Pictures per second of `ffmpeg` converting the clip with the writer's
// encoder options; -1 when the command fails.
double runFfmpeg(const Clip &clip, const QString &dir, const QByteArray &preset)
{
    const QString input = dir + "/clip.hevc";
    QFile file(input);
    if (!file.open(QIODevice::WriteOnly) || file.write(elementaryStream(clip)) < 0)
        return -1;
    file.close();
    QProcess ffmpeg;
    QElapsedTimer timer;
    timer.start();
    ffmpeg.start("ffmpeg", { "-y", "-v", "error", "-threads", "1", "-f", "hevc", "-i", input, "-an", "-c:v",
        "libx264", "-preset", QString::fromLatin1(preset), "-crf", "0", "-g", "12", "-bf", "0", "-f", "mp4",
        dir + "/ffmpeg.mp4" });
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0)
        return -1;
    return clip.pictures * 1000.0 / qMax<qint64>(1, timer.elapsed());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 10;
    QTemporaryDir dir;
    QTextStream out(stdout);
    for (const QSize &size : { QSize(640, 480), QSize(1920, 1080) }) {
        const QString name = size.width() == 640 ? "VGA" : "FHD";
        const Clip h264 = makeClip(SClipSpec::H264, size, seconds);
        const Clip h265 = makeClip(SClipSpec::H265, size, seconds);
        const double pass264 = run(h264, dir.filePath("a.mp4"), false, "veryslow");
        const double pass265 = run(h265, dir.filePath("b.mp4"), false, "veryslow");
        out << name << " passthrough H.264: " << qRound(pass264) << " pictures/s (" << pass264 / 25 << " x real time)\n";
        out << name << " passthrough H.265: " << qRound(pass265) << " pictures/s (" << pass265 / 25 << " x real time)\n";
        out.flush();
        for (const char *preset : { "veryfast", "medium", "veryslow" }) {
            const double converted = run(h265, dir.filePath("c.mp4"), true, preset);
            const double command = runFfmpeg(h265, dir.path(), preset);
            out << name << " H.265 to H.264, " << preset << ": " << converted << " pictures/s ("
                << converted / 25 << " x real time); ffmpeg command: " << command << " pictures/s\n";
            out.flush();
        }
    }
    return 0;
}
