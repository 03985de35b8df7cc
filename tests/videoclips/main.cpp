// tessarin-videoclip: writes the test clips of the video tests.
//
//   tessarin-videoclip --variant h264-baseline --size 352x288 --frames 50 --output clip.h264
//   tessarin-videoclip --variant hevc-once --packets nal --frame-list clip.frames --sound clip.alaw
//
// --output writes the elementary stream (Annex B; `ffprobe -f h264 clip.h264`
// or `-f hevc`), --frame-list the packets each preceded by "|frame|", --sound
// the matching A-law sound (8000 Hz, mono; `ffprobe -f alaw -ar 8000 clip.alaw`).
// Frame n carries the index first + n as a luma barcode that CClipReader and
// ClipBarcode::read give back.
#include "cvideoclip.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

namespace {

bool writeFile(const QString &name, const QByteArray &bytes, QTextStream &err)
{
    QFile file(name);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    err << "tessarin-videoclip: cannot write " << name << ": " << file.errorString() << "\n";
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tessarin-videoclip");

    QCommandLineParser parser;
    parser.setApplicationDescription("Encodes a test clip whose pictures carry their frame index.");
    parser.addHelpOption();
    const QCommandLineOption variant("variant",
        "Encoder variant: " + SClipSpec::variants().join(", ") + ".", "name", "h264-baseline");
    const QCommandLineOption size("size", "Picture size, such as 352x288 or 1920x1080.", "WxH", "352x288");
    const QCommandLineOption frames("frames", "Number of pictures.", "count", "50");
    const QCommandLineOption first("first", "Frame index of the first picture.", "index", "0");
    const QCommandLineOption rate("fps", "Frames per second.", "count", "25");
    const QCommandLineOption keys("key-interval", "Frames from one key frame to the next.", "count", "25");
    const QCommandLineOption packets("packets", "au: one access unit per packet; nal: one NAL unit.", "au|nal", "au");
    const QCommandLineOption output("output", "Elementary stream file.", "file");
    const QCommandLineOption frameList("frame-list", "Packets, each preceded by \"|frame|\".", "file");
    const QCommandLineOption sound("sound", "A-law sound as long as the clip.", "file");
    parser.addOptions({ variant, size, frames, first, rate, keys, packets, output, frameList, sound });
    parser.process(app);

    QTextStream err(stderr);
    SClipSpec spec;
    const QRegularExpressionMatch sizeMatch
        = QRegularExpression("^(\\d+)x(\\d+)$").match(parser.value(size));
    if (!sizeMatch.hasMatch()) {
        err << "tessarin-videoclip: --size takes WIDTHxHEIGHT\n";
        return 2;
    }
    spec.width = sizeMatch.captured(1).toInt();
    spec.height = sizeMatch.captured(2).toInt();
    spec.framerate = parser.value(rate).toInt();
    spec.keyInterval = parser.value(keys).toInt();
    spec.nalPerPacket = parser.value(packets) == "nal";
    if (!SClipSpec::fromVariant(parser.value(variant), &spec)) {
        err << "tessarin-videoclip: unknown variant " << parser.value(variant) << "\n";
        return 2;
    }
    if (!parser.isSet(output) && !parser.isSet(frameList) && !parser.isSet(sound)) {
        err << "tessarin-videoclip: give --output, --frame-list or --sound\n";
        return 2;
    }
    const int count = parser.value(frames).toInt();
    QString error;
    const QVector<SClipPacket> clip = CVideoClip::make(spec, count, parser.value(first).toInt(), &error);
    if (clip.isEmpty()) {
        err << "tessarin-videoclip: " << (error.isEmpty() ? QString("no packets") : error) << "\n";
        return 1;
    }
    if (parser.isSet(output) && !writeFile(parser.value(output), CVideoClip::stream(clip), err))
        return 1;
    if (parser.isSet(frameList) && !writeFile(parser.value(frameList), CVideoClip::frameList(clip), err))
        return 1;
    if (parser.isSet(sound)
        && !writeFile(parser.value(sound), CVideoClip::alaw(count * CVideoClip::soundRate / spec.framerate), err))
        return 1;
    QTextStream(stdout) << "tessarin-videoclip: " << count << " pictures in " << clip.size() << " packets\n";
    return 0;
}
