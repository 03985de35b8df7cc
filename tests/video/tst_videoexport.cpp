#include "cclipreader.h"
#include "cconverter.h"
#include "cpeervideo.h"
#include "cvideoclip.h"
#include "cvideoexporterprivate.h"
#include "cvideomp4writer.h"
#include "videomessages.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const int channelId = 5;
const QDate day(2023, 5, 1);

QDateTime at(const QTime &time)
{
    return QDateTime(day, time);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Runs a tool of the ffmpeg package; its standard output, standard error in `error`.
QByteArray run(const QString &program, const QStringList &arguments, QByteArray *error = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return {};
    if (error)
        *error = process.readAllStandardError();
    return process.readAllStandardOutput();
}

// One "key=value" line of ffprobe's flat output per entry.
QMap<QString, QString> probe(const QString &file, const QString &stream)
{
    const QByteArray out = run("ffprobe",
        { "-v", "error", "-count_frames", "-select_streams", stream, "-show_entries",
            "stream=codec_name,nb_read_frames,sample_rate,channels,extradata_size:format_tags=title,comment",
            "-of", "flat=s=_", file });
    QMap<QString, QString> values;
    for (const QByteArray &line : out.split('\n')) {
        const int equal = line.indexOf('=');
        if (equal < 0)
            continue;
        QString key = QString::fromUtf8(line.left(equal));
        key = key.mid(key.lastIndexOf('_', key.startsWith("format") ? -1 : -1) + 1);
        if (line.startsWith("format_tags_"))
            key = QString::fromUtf8(line.mid(12, equal - 12));
        else if (line.startsWith("streams_stream_0_"))
            key = QString::fromUtf8(line.mid(17, equal - 17));
        values.insert(key, QString::fromUtf8(line.mid(equal + 1)).remove('"'));
    }
    return values;
}

// The video packets' times, in 1/90000 of a second.
QList<qint64> packetTimes(const QString &file)
{
    const QByteArray out = run("ffprobe",
        { "-v", "error", "-select_streams", "v:0", "-show_entries", "packet=pts", "-of", "csv=p=0", file });
    QList<qint64> times;
    for (const QByteArray &line : out.split('\n')) {
        if (!line.trimmed().isEmpty())
            times.append(line.trimmed().toLongLong());
    }
    return times;
}

// The frame indices the pictures of the file's video track carry.
QVector<int> indices(const QString &file, bool hevc)
{
    const QByteArray stream = run("ffmpeg",
        { "-v", "error", "-i", file, "-map", "0:v:0", "-c:v", "copy", "-bsf:v",
            hevc ? "hevc_mp4toannexb" : "h264_mp4toannexb", "-f", hevc ? "hevc" : "h264", "-" });
    CClipReader reader(hevc ? 98 : 96);
    QVector<int> result = reader.decode(stream);
    result += reader.flush();
    return result;
}

// A writer fed from the test peer's export mode, without a connection: the
// peer's replies go straight to the worker's reply handling.
struct Export
{
    Export(const CPeerVideo::Channel &channel, const QString &path, bool audio = true, bool convert = true,
        const QDateTime &start = at(QTime(10, 0)), const QDateTime &end = at(QTime(10, 0, 10)))
        : worker(1, SRpcEndpoint())
    {
        peer.setChannel(channelId, channel);
        worker.setExportPath(path);
        worker.setChannel(channelId);
        worker.setStart(start);
        worker.setEnd(end);
        worker.setExportAudio(audio);
        worker.setConvertToH264(convert);
        QObject::connect(&worker, &CVideoExporterPrivate::needReadFrame, &worker,
            &CVideoExporterPrivate::onNeedReadFrame, Qt::DirectConnection);
        QObject::connect(&peer, &CPeerVideo::reply, &worker,
            [this](int, const QByteArray &, const QUuid &, const QByteArray &, const QByteArray &body) {
                worker.takeReply(body);
            });
    }

    bool run()
    {
        QSignalSpy done(&worker, &CVideoExporterPrivate::finished);
        peer.call(1, QUuid::createUuid(), VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
        peer.call(1, QUuid::createUuid(), VideoMessages::playFunction, worker.playParams());
        return QTest::qWaitFor([&] { return worker.isEndReached() && worker.queuedChunks() == 0; }, 120000)
            && done.count() <= 1;
    }

    CPeerVideo peer;
    CVideoExporterPrivate worker;
};

CPeerVideo::Channel channel(const QString &variant, bool nalPerPacket, bool sound = true)
{
    CPeerVideo::Channel result;
    SClipSpec::fromVariant(variant, &result.clip);
    result.clip.nalPerPacket = nalPerPacket;
    result.size = QSize(640, 480);
    result.sound = sound;
    result.radlKeys = true;
    result.recordings = { { at(QTime(9, 59, 0)), at(QTime(10, 0, 30)), 1 } };
    return result;
}

} // namespace

class TestVideoExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameTypes_data();
    void frameTypes();
    void exportReadsBack_data();
    void exportReadsBack();
    void hevcAccessUnitsGiveNoFile();
    void progress_data();
    void progress();

private:
    QTemporaryDir dir;
};

void TestVideoExport::initTestCase()
{
    QVERIFY(dir.isValid());
    QVERIFY2(!run("ffprobe", { "-version" }).isEmpty(), "ffprobe of the ffmpeg package is missing");
}

void TestVideoExport::frameTypes_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<int>("payload");
    QTest::addColumn<int>("type");
    QTest::newRow("IDR slice") << hex("0000000165aabbcc") << 96 << 0;
    QTest::newRow("slice, 3-byte start") << hex("00000141aabbccdd") << 96 << 1;
    QTest::newRow("SPS") << hex("0000000167aabbcc") << 96 << 4;
    QTest::newRow("PPS") << hex("0000000168aabbcc") << 96 << 5;
    QTest::newRow("SEI") << hex("0000000106aabbcc") << 96 << -1;
    QTest::newRow("MPEG-4 B plane") << hex("000001b680aabbcc") << 96 << 2;
    QTest::newRow("MPEG-4 S plane") << hex("000001b6c0aabbcc") << 96 << 3;
    QTest::newRow("MPEG-4 I plane") << hex("000001b600aabbcc") << 96 << -1;
    QTest::newRow("VPS") << hex("000000014001aabb") << 98 << 6;
    QTest::newRow("H.265 SPS") << hex("000000014201aabb") << 98 << 7;
    QTest::newRow("H.265 PPS") << hex("000000014401aabb") << 98 << 8;
    QTest::newRow("prefix SEI") << hex("000000014e01aabb") << 98 << 9;
    QTest::newRow("IDR_W_RADL") << hex("000000012601aabb") << 98 << 10;
    QTest::newRow("TRAIL_R") << hex("000000010201aabb") << 98 << 11;
    QTest::newRow("CRA") << hex("000000012a01aabb") << 98 << -1;
    QTest::newRow("6 bytes") << hex("000000016588") << 96 << -1;
    QTest::newRow("no start code") << hex("000100006588aabb") << 96 << -1;
    QTest::newRow("payload 97") << hex("0000000165aabbcc") << 97 << -1;
}

void TestVideoExport::frameTypes()
{
    QFETCH(QByteArray, packet);
    QFETCH(int, payload);
    QFETCH(int, type);
    QCOMPARE(int(CVideoMp4Writer::getFrameType(packet, payload)), type);
}

void TestVideoExport::exportReadsBack_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("nalPerPacket");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<QString>("codec");
    QTest::newRow("H.264, access units") << "h264-baseline" << false << true << true << "h264";
    QTest::newRow("H.264, NAL units, no sound") << "h264-baseline" << true << true << false << "h264";
    QTest::newRow("H.265, NAL units") << "hevc-repeat" << true << false << true << "hevc";
    QTest::newRow("H.265 to H.264") << "hevc-repeat" << true << true << true << "h264";
}

void TestVideoExport::exportReadsBack()
{
    QFETCH(QString, variant);
    QFETCH(bool, nalPerPacket);
    QFETCH(bool, convert);
    QFETCH(bool, audio);
    QFETCH(QString, codec);
    const QString file = dir.filePath(QStringLiteral("экспорт %1.mp4").arg(QTest::currentDataTag()));
    Export run(channel(variant, nalPerPacket), file, audio, convert);
    QSignalSpy finished(&run.worker, &CVideoExporterPrivate::finished);
    QVERIFY(run.run());
    QCOMPARE(finished.count(), 1);
    QVERIFY(QFile::exists(file));

    // Samples holding only parameter sets make the decoder note a missing
    // picture; a converted track has none of them.
    if (convert && variant.startsWith("hevc")) {
        QByteArray errors;
        ::run("ffmpeg", { "-v", "error", "-i", file, "-f", "null", "-" }, &errors);
        QCOMPARE(QString::fromUtf8(errors), QString());
    }

    const QMap<QString, QString> video = probe(file, "v:0");
    QCOMPARE(video.value("codec_name"), codec);
    QCOMPARE(video.value("nb_read_frames"), QString("250"));
    QCOMPARE(video.value("title"), QString("Tessarin video archive"));
    QCOMPARE(video.value("comment"), QString("Start 2023-05-01T10:00:00, End 2023-05-01T10:00:10, Channel 5"));

    const QMap<QString, QString> sound = probe(file, "a:0");
    if (audio) {
        QCOMPARE(sound.value("codec_name"), QString("aac"));
        QCOMPARE(sound.value("sample_rate"), QString("8000"));
        QCOMPARE(sound.value("channels"), QString("1"));
    } else {
        QVERIFY(!sound.contains("codec_name"));
    }

    const QList<qint64> times = packetTimes(file);
    QVERIFY(times.size() >= 26);
    QCOMPARE(times.at(0), qint64(3461));
    QCOMPARE(times.at(25), qint64(90000));

    const QVector<int> read = indices(file, codec == "hevc");
    QCOMPARE(read.size(), 250);
    const int first = 10 * 3600 * 25;
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.at(i), first + i);
}

void TestVideoExport::hevcAccessUnitsGiveNoFile()
{
    // An access unit of H.265 begins with its VPS, which opens no file.
    const QString file = dir.filePath("hevc-units.mp4");
    Export run(channel("hevc-repeat", false), file, true, false);
    QVERIFY(run.run());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(run.worker.writer()->videoPackets(), qint64(0));
}

void TestVideoExport::progress_data()
{
    QTest::addColumn<QTime>("moment");
    QTest::addColumn<int>("value");
    QTest::newRow("10:03:00") << QTime(10, 3) << 30;
    QTest::newRow("09:59:55") << QTime(9, 59, 55) << 0;
    QTest::newRow("09:59:50") << QTime(9, 59, 50) << -1;
    QTest::newRow("10:10:00") << QTime(10, 10) << 100;
}

void TestVideoExport::progress()
{
    QFETCH(QTime, moment);
    QFETCH(int, value);
    CVideoExporterPrivate worker(1, SRpcEndpoint());
    worker.setStart(at(QTime(10, 0)));
    worker.setEnd(at(QTime(10, 10)));
    QCOMPARE(worker.exportLength(), 600);
    QCOMPARE(worker.progressAt(at(moment)), value);
}

QTEST_GUILESS_MAIN(TestVideoExport)
#include "tst_videoexport.moc"
