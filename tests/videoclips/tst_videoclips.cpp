/*
 * Tests the barcode, the encoder and the command line tool by reading their output back. The
 * barcode is painted into a bare plane and read again; each encoder variant is checked by its NAL
 * unit types, by ffprobe and by decoding it with CClipReader to the indices that went in. The tool
 * runs as a separate process and its files go through ffprobe and the same reader. The helpers
 * group packets into access units and turn ffprobe's JSON into one stream object.
 */
#include "cclipreader.h"
#include "clipbarcode.h"
#include "cvideoclip.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// NAL unit types of an Annex B byte string, read at every three-byte start code.
QVector<int> nalTypes(const QByteArray &bytes, int codec)
{
    QVector<int> types;
    for (int i = 0; i + 3 < bytes.size(); ++i) {
        if (bytes[i] == 0 && bytes[i + 1] == 0 && bytes[i + 2] == 1) {
            const auto header = uchar(bytes[i + 3]);
            // H.264 keeps the type in the low five bits, so 0x67 is 7. H.265 keeps it in the six
            // bits above the lowest, so 0x42 is 33.
            types.append(codec == SClipSpec::H264 ? header & 0x1f : (header >> 1) & 0x3f);
            i += 2;
        }
    }
    return types;
}

struct AccessUnit
{
    bool key = false;
    QVector<int> types;
};

// Consecutive packets of one picture make one access unit.
QVector<AccessUnit> accessUnits(const QVector<SClipPacket> &packets, int codec)
{
    QVector<AccessUnit> units;
    // Differs from any frame index and from the -1 a packet has by default, so the first packet
    // opens a unit and units.last() is valid.
    int last = -2;
    for (const SClipPacket &packet : packets) {
        if (packet.index != last)
            units.append(AccessUnit());
        last = packet.index;
        // One packet with the key flag marks the whole unit, which matters when each NAL unit is a
        // packet.
        units.last().key = units.last().key || packet.key;
        units.last().types += nalTypes(packet.data, codec);
    }
    return units;
}

// Returns ffprobe's description of the first stream, or an empty object on failure, which then
// fails the caller's comparisons. Counting frames makes ffprobe decode the file and report
// nb_read_frames.
QJsonObject probe(const QStringList &arguments)
{
    QProcess ffprobe;
    ffprobe.start("ffprobe", QStringList { "-v", "error", "-show_streams", "-count_frames", "-of", "json" } + arguments);
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
        return {};
    const QJsonArray streams = QJsonDocument::fromJson(ffprobe.readAllStandardOutput()).object().value("streams").toArray();
    return streams.isEmpty() ? QJsonObject() : streams.first().toObject();
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestVideoClips : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls the slot ending in _data first, then runs the test of that name once for each
    // row it added.
    void barcodeReadsBack_data();
    void barcodeReadsBack();
    void variantsProbeAndDecode_data();
    void variantsProbeAndDecode();
    void toolWritesClipAndSound();
};

void TestVideoClips::barcodeReadsBack_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("index");
    QTest::newRow("zero, CIF") << 352 << 288 << 0;
    QTest::newRow("one, 426 x 240") << 426 << 240 << 1;
    QTest::newRow("mixed bits, FHD") << 1920 << 1080 << 0xA5C3E1;
    QTest::newRow("largest") << 640 << 480 << ClipBarcode::maximumIndex;
}

void TestVideoClips::barcodeReadsBack()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, index);
    // A stride wider than the picture shows up code that steps from row to row by the width.
    const int stride = width + 32;
    QVector<uint8_t> plane(stride * height, 128);
    QCOMPARE(ClipBarcode::read(plane.constData(), width, height, stride), -1); // plain grey holds no index
    ClipBarcode::paint(plane.data(), width, height, stride, index);
    QCOMPARE(ClipBarcode::read(plane.constData(), width, height, stride), index);
    // Cells and their complements smeared to grey make the whole picture unreadable.
    for (int y = height / 20; y < height / 20 + 2 * (height / 10); ++y)
        for (int x = 0; x < width / 2; ++x)
            plane[y * stride + x] = 128;
    // At a height of 240 the loops grey out rows 12 to 59 of the left half. The answer must then
    // be no index, not a wrong one.
    QCOMPARE(ClipBarcode::read(plane.constData(), width, height, stride), -1);
}

void TestVideoClips::variantsProbeAndDecode_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("nalPerPacket");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    const QStringList variants = SClipSpec::variants();
    // Both ways of packing run for each variant, since splitting into NAL units must not change
    // the stream.
    for (const QString &variant : variants) {
        QTest::addRow("%s, access units, CIF", qPrintable(variant)) << variant << false << 352 << 288 << 30;
        QTest::addRow("%s, NAL units, CIF", qPrintable(variant)) << variant << true << 352 << 288 << 30;
    }
    // 426 is not a multiple of 8 or 16, so the coded picture is wider than the shown one and the
    // stream has to carry the cropping.
    QTest::newRow("h264-baseline, 426 x 240") << "h264-baseline" << false << 426 << 240 << 30;
    QTest::newRow("hevc-repeat, 426 x 240") << "hevc-repeat" << false << 426 << 240 << 30;
    QTest::newRow("h264-bframes, 1280 x 720") << "h264-bframes" << false << 1280 << 720 << 12;
    QTest::newRow("h264-baseline, 1920 x 1080") << "h264-baseline" << true << 1920 << 1080 << 12;
    QTest::newRow("hevc-once, 1920 x 1080") << "hevc-once" << false << 1920 << 1080 << 12;
}

void TestVideoClips::variantsProbeAndDecode()
{
    QFETCH(QString, variant);
    QFETCH(bool, nalPerPacket);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, frames);
    SClipSpec spec;
    spec.width = width;
    spec.height = height;
    spec.keyInterval = 10;
    spec.nalPerPacket = nalPerPacket;
    // This has to follow the assignments above, because fromVariant takes size, key interval and
    // packing from the spec passed in.
    QVERIFY(SClipSpec::fromVariant(variant, &spec));
    QString error;
    const QVector<SClipPacket> packets = CVideoClip::make(spec, frames, 0, &error);
    QVERIFY2(!packets.isEmpty(), qPrintable(error));

    // The stream's shape, read from its NAL units.
    const bool h264 = spec.codec == SClipSpec::H264;
    // SPS and PPS for H.264; VPS, SPS and PPS for H.265. The delimiter types below are those of
    // the access unit delimiter.
    const QVector<int> headerTypes = h264 ? QVector<int> { 7, 8 } : QVector<int> { 32, 33, 34 };
    const int delimiter = h264 ? 9 : 35;
    const QVector<AccessUnit> units = accessUnits(packets, spec.codec);
    // Packets of one picture share an index and come out together, so the count holds with
    // B-frames and NAL unit packets too.
    QCOMPARE(units.size(), frames);
    int keys = 0;
    for (int i = 0; i < units.size(); ++i) {
        const AccessUnit &unit = units[i];
        const bool hasHeaders = std::all_of(headerTypes.begin(), headerTypes.end(),
            [&unit](int type) { return unit.types.contains(type); });
        keys += unit.key;
        // With headers sent once, only the first unit may have them; later key frames then take
        // the other branch and must have none.
        if (unit.key && (spec.repeatHeaders || i == 0))
            QVERIFY2(hasHeaders, qPrintable(QString("key frame %1 lacks its parameter sets").arg(i)));
        else
            QVERIFY2(!unit.types.contains(headerTypes.first()), qPrintable(QString("headers in unit %1").arg(i)));
        // Checks both ways: a delimiter comes first when asked for, and no unit starts with one
        // otherwise.
        QCOMPARE(unit.types.first() == delimiter, spec.delimiters);
        if (h264) {
            // Types 1 and 5 are the slices of ordinary and IDR pictures. Parameter sets, SEI and
            // delimiters are left out of the count.
            const int slices = int(std::count_if(unit.types.begin(), unit.types.end(),
                [](int type) { return type == 1 || type == 5; }));
            QCOMPARE(slices, spec.slices);
        }
    }
    // Rounds up, as a started interval has its key frame too: 30 frames at an interval of 10 give
    // 3, and 12 frames give 2.
    QCOMPARE(keys, (frames + spec.keyInterval - 1) / spec.keyInterval);
    if (nalPerPacket) {
        for (const SClipPacket &packet : packets)
            QCOMPARE(nalTypes(packet.data, spec.codec).size(), 1);
    }

    // ffprobe reads the elementary stream as the clip it should be.
    QTemporaryDir dir;
    const QString file = dir.filePath("clip");
    QVERIFY(writeFile(file, CVideoClip::stream(packets)));
    const QJsonObject stream = probe({ "-f", h264 ? "h264" : "hevc", file });
    QCOMPARE(stream.value("codec_name").toString(), QString(h264 ? "h264" : "hevc"));
    QCOMPARE(stream.value("width").toInt(), width);
    QCOMPARE(stream.value("height").toInt(), height);
    QCOMPARE(stream.value("nb_read_frames").toString().toInt(), frames);
    // ffprobe reports here how far pictures are reordered, which is above zero only when B-frames
    // are in use.
    QCOMPARE(stream.value("has_b_frames").toInt() > 0, spec.bFrames > 0);
    if (h264 && spec.bFrames == 0)
        QCOMPARE(stream.value("profile").toString().contains("Baseline"), true);

    // Decoded back, the pictures carry their indices in display order.
    CClipReader reader(spec.codec);
    QVERIFY(reader.isOpen());
    QVector<int> indices;
    for (const SClipPacket &packet : packets)
        indices += reader.decode(packet.data);
    // The decoder can hold back the last pictures until it is told that no more data comes;
    // without the flush their indices would be missing.
    indices += reader.flush();
    QVector<int> expected(frames);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(indices, expected);
    QCOMPARE(reader.width(), width);
    QCOMPARE(reader.height(), height);
}

// Runs the built tool with all three outputs and checks the files, not its messages. The rate is
// left at its default of 25, so 25 frames last one second.
void TestVideoClips::toolWritesClipAndSound()
{
    QTemporaryDir dir;
    QProcess tool;
    tool.start(TestSupport::binDir() + "/tessarin-videoclip",
        { "--variant", "hevc-repeat", "--size", "426x240", "--frames", "25", "--first", "1000", "--output",
            dir.filePath("clip.hevc"), "--frame-list", dir.filePath("clip.frames"), "--sound",
            dir.filePath("clip.alaw") });
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);

    const QJsonObject video = probe({ "-f", "hevc", dir.filePath("clip.hevc") });
    QCOMPARE(video.value("codec_name").toString(), QString("hevc"));
    QCOMPARE(video.value("nb_read_frames").toString().toInt(), 25);

    // Raw A-law has no header, so ffprobe must be told the rate and the channel count.
    const QJsonObject sound = probe({ "-f", "alaw", "-ar", "8000", "-ac", "1", dir.filePath("clip.alaw") });
    QCOMPARE(sound.value("codec_name").toString(), QString("pcm_alaw"));
    QCOMPARE(sound.value("sample_rate").toString(), QString("8000"));
    QCOMPARE(sound.value("channels").toInt(), 1);
    QCOMPARE(QFileInfo(dir.filePath("clip.alaw")).size(), qint64(8000)); // one second, one byte a sample

    // The frame list holds the packets behind their separators, and the
    // stream read in one piece decodes to the indices from 1000 on.
    QFile list(dir.filePath("clip.frames"));
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QByteArray frameList = list.readAll();
    QVERIFY(frameList.startsWith("|frame|"));
    // The tool packs whole access units by default, so there is one separator for each picture.
    QCOMPARE(frameList.count("|frame|"), 25);
    QFile stream(dir.filePath("clip.hevc"));
    QVERIFY(stream.open(QIODevice::ReadOnly));
    CClipReader reader(SClipSpec::H265);
    QVector<int> indices = reader.decode(stream.readAll());
    indices += reader.flush();
    QVector<int> expected(25);
    // --first 1000 makes the indices run from 1000 to 1024.
    std::iota(expected.begin(), expected.end(), 1000);
    QCOMPARE(indices, expected);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestVideoClips)
#include "tst_videoclips.moc"
