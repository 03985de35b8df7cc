// Prints: stream key lookups in a map of streams, frame-list splitting and
// timeline reading throughput, and test clip encoding and decoding rates in
// pictures a second for each codec and size.
#include "cclipreader.h"
#include "cvideoclip.h"
#include "cvideopointer.h"
#include "videomessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>

#include <cstdio>

namespace {

double seconds(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e9;
}

void keyLookups()
{
    QMap<CVideoPointer, int> streams;
    const QDateTime start(QDate(2026, 12, 24), QTime(10, 0));
    for (int i = 0; i < 1000; ++i) {
        // Odd numbers give realtime keys and even ones archive keys, so lookups compare keys
        // within and across both kinds.
        CVideoPointer key = i % 2 ? CVideoPointer::createRealtime(1 + i % 4, i, 640)
                                  : CVideoPointer::createArchive(1 + i % 4, i, start.addSecs(i), start.addSecs(i + 60), 640);
        streams.insert(key, i);
    }
    const QList<CVideoPointer> keys = streams.keys();
    const int rounds = 2000;
    long found = 0;
    QElapsedTimer timer;
    timer.start();
    // Looks up keys taken from the map itself, in its sorted order, 2000 * 1000 = 2 million times.
    // Printing the sum keeps the results in use.
    for (int round = 0; round < rounds; ++round)
        for (const CVideoPointer &key : keys)
            found += streams.contains(key);
    std::printf("key lookups in a map of 1000 streams: %.0f ns each (%ld found)\n",
        timer.nsecsElapsed() / double(rounds * keys.size()), found);
}

void splitting()
{
    SClipSpec spec;
    // The list is built once, before the clock starts, so only the splitting is timed.
    const QByteArray list = CVideoClip::frameList(CVideoClip::make(spec, 250));
    const int rounds = 200;
    long packets = 0;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round)
        packets += VideoMessages::splitFrames(list).size();
    std::printf("frame-list splitting: %.0f MB/s (%ld packets, %d kB a list)\n",
        rounds * list.size() / seconds(timer) / 1e6, packets, int(list.size() / 1024));

    // The first four bytes are overwritten with the number of bytes that follow them, high byte
    // first: 0xa8 * 256 + 0xc0 = 43008 + 192 = 43200.
    QByteArray data(4 + 43200, char(0x5a));
    data[0] = 0;
    data[1] = 0;
    data[2] = char(0xa8);
    data[3] = char(0xc0);
    timer.restart();
    int marked = 0;
    for (int round = 0; round < rounds; ++round)
        marked += VideoMessages::timeline(data)[1].flags[0];
    std::printf("timeline of a whole day: %.0f us a read (%d)\n", timer.nsecsElapsed() / 1e3 / rounds, marked);
}

void clips()
{
    struct Size
    {
        int width, height;
    };
    const QList<Size> sizes { { 352, 288 }, { 426, 240 }, { 1280, 720 }, { 1920, 1080 } };
    for (const QString &variant : { QString("h264-baseline"), QString("hevc-repeat") }) {
        for (const Size &size : sizes) {
            SClipSpec spec;
            spec.width = size.width;
            spec.height = size.height;
            SClipSpec::fromVariant(variant, &spec);
            const int frames = 50;
            QElapsedTimer timer;
            timer.start();
            const QVector<SClipPacket> packets = CVideoClip::make(spec, frames);
            const double encoding = seconds(timer);
            // Made from the spec that encoded the packets, so the codecs match, and new for each
            // clip, so no decoder state carries over. Its construction falls outside both timings,
            // as the clock restarts after it.
            CClipReader reader(spec.codec);
            timer.restart();
            int decoded = 0;
            for (const SClipPacket &packet : packets)
                decoded += reader.decode(packet.data).size();
            // A decoder may hold pictures back until it is told that the stream has ended; without
            // the flush they would be missing from the count.
            decoded += reader.flush().size();
            const double decoding = seconds(timer);
            // The encoding rate divides by the 50 pictures requested, the decoding rate by those
            // that came out: 50 decoded in 0.25 s print as 200 pictures/s.
            std::printf("%-14s %4d x %-4d: encode %6.0f pictures/s, decode %6.0f pictures/s, %5.1f kB a picture\n",
                qPrintable(variant), size.width, size.height, frames / encoding, decoded / decoding,
                CVideoClip::stream(packets).size() / 1024.0 / frames);
        }
    }
}

} // namespace

// Each part builds its own data and prints its own results, so none depends on another having run
// before it.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    keyLookups();
    splitting();
    clips();
    return 0;
}
