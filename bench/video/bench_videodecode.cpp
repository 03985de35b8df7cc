// Decode and copy time per picture of the packet decoder (CVideoCodec), for
// the resolution classes CIF, VGA, HD and FHD, H.264 and HEVC, decoding in
// the calling thread and with slice threads. Two kinds of clip:
//  - "index": the test clips (CVideoClip: ultrafast, 4 slices for H.264);
//  - "camera": closer to a camera's stream, made by the ffmpeg command from a
//    noisy moving picture at a camera's steady bit rate (0.5, 1.2, 2.5 and
//    4 Mbit/s; a key frame every 2 s; H.264 high profile with CABAC
//    and deblocking, 4 slices; HEVC main with wavefronts), cut into access
//    units by libavcodec's parser.
// Usage: bench_videodecode [passes=3] [--quick (CIF and VGA only)]
// Prints the median and the 99th percentile of the wall time of one decode
// call that gives a picture, the mean wall time and the mean CPU time of the
// whole process per picture (all decoder threads together).

#include "cvideoclip.h"
#include "cvideocodec.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {

struct Size
{
    const char *name;
    int width;
    int height;
    const char *bitrate;   // of the camera clip, held to it by a buffer of half a second
    const char *buffer;
};

const Size sizes[] = {
    {"CIF", 352, 288, "512k", "256k"},
    {"VGA", 640, 480, "1200k", "600k"},
    {"HD", 1280, 720, "2500k", "1250k"},
    {"FHD", 1920, 1080, "4M", "2M"},
};

constexpr int clipFrames = 100;
constexpr int sliceThreads = 4;

double cpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Cuts an elementary stream into access units as a demultiplexer would.
QVector<QByteArray> accessUnits(int type, const QByteArray &stream)
{
    QVector<QByteArray> units;
    const AVCodecID id = type == SClipSpec::H264 ? AV_CODEC_ID_H264 : AV_CODEC_ID_HEVC;
    AVCodecParserContext *parser = av_parser_init(id);
    AVCodecContext *context = avcodec_alloc_context3(avcodec_find_decoder(id));
    if (!parser || !context)
        return units;
    QByteArray padded = stream;
    padded.append(QByteArray(AV_INPUT_BUFFER_PADDING_SIZE, '\0'));
    const auto *data = reinterpret_cast<const uint8_t *>(padded.constData());
    int left = stream.size();
    for (;;) {
        uint8_t *out = nullptr;
        int outSize = 0;
        const int used = av_parser_parse2(parser, context, &out, &outSize, left ? data : nullptr, left,
                                          AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
        if (outSize > 0)
            units.append(QByteArray(reinterpret_cast<const char *>(out), outSize));
        if (left == 0)
            break;
        data += used;
        left -= used;
    }
    av_parser_close(parser);
    avcodec_free_context(&context);
    return units;
}

QVector<QByteArray> cameraClip(const QString &dir, int type, const Size &size)
{
    const bool h264 = type == SClipSpec::H264;
    const QString file = QStringLiteral("%1/%2.%3").arg(dir, size.name, h264 ? "h264" : "hevc");
    QStringList arguments{"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                          QStringLiteral("testsrc2=size=%1x%2:rate=25").arg(size.width).arg(size.height),
                          "-vf", "noise=alls=8:allf=t", "-frames:v", QString::number(clipFrames),
                          "-pix_fmt", "yuv420p", "-b:v", size.bitrate, "-maxrate", size.bitrate, "-bufsize", size.buffer,
                          "-g", "50", "-bf", "0"};
    if (h264)
        arguments << "-c:v" << "libx264" << "-preset" << "veryfast" << "-profile:v" << "high"
                  << "-x264-params" << "slices=4";
    else
        arguments << "-c:v" << "libx265" << "-preset" << "veryfast" << "-x265-params" << "log-level=error:wpp=1";
    arguments << "-f" << (h264 ? "h264" : "hevc") << file;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return {};
    }
    QFile in(file);
    in.open(QIODevice::ReadOnly);
    return accessUnits(type, in.readAll());
}

QVector<QByteArray> indexClip(int type, const Size &size)
{
    SClipSpec spec;
    spec.codec = SClipSpec::Codec(type);
    spec.width = size.width;
    spec.height = size.height;
    spec.keyInterval = 50;
    if (type == SClipSpec::H264)
        spec.slices = 4;
    QVector<QByteArray> packets;
    for (const SClipPacket &packet : CVideoClip::make(spec, clipFrames))
        packets.append(packet.data);
    return packets;
}

struct Figures
{
    double median = 0, p99 = 0, wallMean = 0, cpuMean = 0;
    int pictures = 0;
};

Figures measure(int type, const QVector<QByteArray> &packets, int threads, int passes)
{
    using Clock = std::chrono::steady_clock;
    QVector<double> calls;
    double wall = 0, cpu = 0;
    Figures figures;
    for (int pass = 0; pass < passes; ++pass) {
        CVideoCodec codec;
        codec.setThreadCount(threads);
        codec.createContext(type);
        const double cpuStart = cpuSeconds();
        for (const QByteArray &packet : packets) {
            QVector<CVideoCodec::Frame *> frames;
            const auto start = Clock::now();
            codec.decode(type, packet, frames);
            const double spent = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            wall += spent;
            if (!frames.isEmpty()) {
                calls.append(spent);
                figures.pictures += frames.size();
            }
            for (CVideoCodec::Frame *frame : frames)
                CVideoCodec::Frame::release(frame);
        }
        cpu += (cpuSeconds() - cpuStart) * 1000;
    }
    if (calls.isEmpty() || figures.pictures == 0)
        return figures;
    std::sort(calls.begin(), calls.end());
    figures.median = calls.at(calls.size() / 2);
    figures.p99 = calls.at(qMin(calls.size() - 1, int(calls.size() * 0.99)));
    figures.wallMean = wall / figures.pictures;
    figures.cpuMean = cpu / figures.pictures;
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int passes = 3;
    bool quick = false;
    for (const QString &argument : app.arguments().mid(1)) {
        if (argument == "--quick")
            quick = true;
        else if (argument.toInt() > 0)
            passes = argument.toInt();
    }
    QTemporaryDir dir;
    QTextStream out(stdout);
    out << "packet decoder, " << clipFrames << " frames x " << passes << " passes; times in ms per picture\n";
    out << QString("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg("clip", -7).arg("codec", -6).arg("class", -5).arg("threads", -14)
               .arg("median", 8).arg("p99", 8).arg("wall", 8).arg("cpu", 8);
    for (const char *kind : {"index", "camera"}) {
        for (int type : {int(SClipSpec::H264), int(SClipSpec::H265)}) {
            for (const Size &size : sizes) {
                if (quick && size.width > 640)
                    continue;
                const QVector<QByteArray> packets = qstrcmp(kind, "index") == 0 ? indexClip(type, size)
                                                                                 : cameraClip(dir.path(), type, size);
                if (packets.isEmpty()) {
                    out << kind << " " << size.name << ": no clip\n";
                    continue;
                }
                for (int threads : {1, sliceThreads}) {
                    const Figures figures = measure(type, packets, threads, passes);
                    out << QString("%1 %2 %3 %4 %5 %6 %7 %8\n")
                               .arg(kind, -7).arg(type == SClipSpec::H264 ? "H.264" : "HEVC", -6)
                               .arg(size.name, -5)
                               .arg(threads == 1 ? QString("1") : QString("%1 slice").arg(threads), -14)
                               .arg(figures.median, 8, 'f', 2).arg(figures.p99, 8, 'f', 2)
                               .arg(figures.wallMean, 8, 'f', 2).arg(figures.cpuMean, 8, 'f', 2);
                    out.flush();
                }
            }
        }
    }
    return 0;
}
