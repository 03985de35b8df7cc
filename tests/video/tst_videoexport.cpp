/*
 * Exports archive video to MP4 files and reads the files back with ffprobe, ffmpeg and CClipReader
 * to compare pictures, times, sound and tags with what was sent. The tests work at three depths:
 * single calls into the worker and the writer, a worker fed by a peer object in the same process
 * (Export), and a CVideoExporter with a hub and a connection of its own. Pictures carry their
 * index, so a lost, repeated or misplaced one shows as a wrong number. The connection tests share
 * g_DATAPROVIDER and the file asker, which each sets first and gives back at its end.
 */
#include "cclipreader.h"
#include "cconverter.h"
#include "clighthub.h"
#include "crpcserver.h"
#include "ctestpeer.h"
#include "cvideoexporter.h"
#include "rpctestsupport.h"
#include "cpeervideo.h"
#include "clipsizeclaim.h"
#include "cvideoclip.h"
#include "cvideoexporterprivate.h"
#include "cvideomp4writer.h"
#include "videomessages.h"

#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <csignal>

#include <sys/resource.h>

namespace {

// The number also stands as text in the expected comment tag ("Channel 5") and in the row that
// passes the channel as a string, so a change here needs those changed too.
const int channelId = 5;
// The tests that pass JSON parameters, and the expected comment tag, spell this day out as
// 2023-05-01; they have to stay in step with it.
const QDate day(2023, 5, 1);

// Local time, Qt's default for a date and a time, as are the zoneless times in the tests' JSON
// parameters.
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
    // QProcess collects both output channels while it waits, so a tool that writes much to
    // standard error does not block.
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started, or has not ended after two minutes, gives an empty result.
    // For the helpers below that means an empty map, 0 seconds or no packets, so the comparison in
    // the test fails instead of hanging.
    if (!process.waitForFinished(120000))
        return {};
    if (error)
        *error = process.readAllStandardError();
    return process.readAllStandardOutput();
}

// One "key=value" line of ffprobe's flat output per entry.
QMap<QString, QString> probe(const QString &file, const QString &stream)
{
    // With -count_frames ffprobe decodes the track, so nb_read_frames is the number of pictures
    // that can be read and not a number taken from the file's header.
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
        // Names such as nb_read_frames have underscores of their own, so the known prefixes are
        // cut by their length, 12 and 17 characters. "streams_stream_0_nb_read_frames=250" gives
        // nb_read_frames, where a cut at the last underscore gives only frames.
        if (line.startsWith("format_tags_"))
            key = QString::fromUtf8(line.mid(12, equal - 12));
        else if (line.startsWith("streams_stream_0_"))
            key = QString::fromUtf8(line.mid(17, equal - 17));
        // The flat output puts text in quotes and leaves numbers bare; without the quotes both
        // kinds compare as plain strings.
        values.insert(key, QString::fromUtf8(line.mid(equal + 1)).remove('"'));
    }
    return values;
}

// The duration of the file's track `stream` ("v:0", "a:0") in seconds, from
// its packets: the last one's end less the first one's start.
double trackSeconds(const QString &file, const QString &stream)
{
    const QByteArray out = run("ffprobe",
        { "-v", "error", "-select_streams", stream, "-show_entries", "packet=pts_time,duration_time", "-of",
            "csv=p=0", file });
    // A negative first means that no packet has been read yet; if it stays so, the track is
    // missing or empty and the result is 0.
    double first = -1, last = -1;
    for (const QByteArray &line : out.split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(',');
        if (fields.size() < 2)
            continue;
        const double at = fields.at(0).toDouble();
        if (first < 0)
            first = at;
        // Packets come in decoding order, and with B-frames the last packet need not be the last
        // one shown, hence the maximum. For 250 pictures of 0.04 s that start at 0.04 s the latest
        // end is 10.04 s, and the result is 10 s.
        last = qMax(last, at + fields.at(1).toDouble());
    }
    return first < 0 ? 0 : last - first;
}

// The video packets' times, in 1/90000 of a second.
QList<qint64> packetTimes(const QString &file)
{
    // ffprobe gives pts in the track's own time base, so the unit holds only while the writer
    // gives the video track a scale of 90000. The order is that of the packets in the file; a
    // caller that wants the showing order has to sort.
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
    // The track is copied, not encoded again, so the pictures read are those in the file. The
    // bitstream filter turns the MP4 form, where a length leads each NAL unit, into the start code
    // form of a raw stream.
    const QByteArray stream = run("ffmpeg",
        { "-v", "error", "-i", file, "-map", "0:v:0", "-c:v", "copy", "-bsf:v",
            hevc ? "hevc_mp4toannexb" : "h264_mp4toannexb", "-f", hevc ? "hevc" : "h264", "-" });
    CClipReader reader(hevc ? 98 : 96);
    QVector<int> result = reader.decode(stream);
    // A decoder may hold pictures back until the stream ends, above all with B-frames; without
    // this the last indices would be missing.
    result += reader.flush();
    return result;
}

// A writer fed from the test peer's export mode, without a connection: the
// peer's replies go straight to the worker's reply handling.
struct Export
{
    // The default span of 10 seconds is 250 pictures at 25 a second, the number the read-back test
    // expects.
    Export(const CPeerVideo::Channel &channel, const QString &path, bool audio = true, bool convert = true,
        const QDateTime &start = at(QTime(10, 0)), const QDateTime &end = at(QTime(10, 0, 10)))
        : worker(1, SRpcEndpoint())
    {
        // All settings are in place before start(), because the play request is built from the
        // worker by playParams() at that moment.
        peer.setChannel(channelId, channel);
        worker.setExportPath(path);
        worker.setChannel(channelId);
        worker.setStart(start);
        worker.setEnd(end);
        worker.setExportAudio(audio);
        worker.setConvertToH264(convert);
        // A direct connection runs the slot inside the emit, so a test that calls takeReply() by
        // hand sees its whole effect when the call returns, with no event loop in between.
        QObject::connect(&worker, &CVideoExporterPrivate::needReadFrame, &worker,
            &CVideoExporterPrivate::onNeedReadFrame, Qt::DirectConnection);
        // Only the body is passed on; the connection number, the id and the function name are
        // dropped. The worker is the context object, so the connection ends with it.
        QObject::connect(&peer, &CPeerVideo::reply, &worker,
            [this](int, const QByteArray &, const QUuid &, const QByteArray &, const QByteArray &body) {
                worker.takeReply(body);
            });
    }

    // Sends what a stream sends after its login, and in the same order: first the tunnel, then the
    // play request. Both calls name connection 1, so to the peer they come from one client.
    void start()
    {
        peer.call(1, QUuid::createUuid(), VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
        peer.call(1, QUuid::createUuid(), VideoMessages::playFunction, worker.playParams());
    }

    bool run()
    {
        // The spy exists before the first call, so an export that ends inside start() is counted
        // too. True means ended within two minutes with exactly one finished(), which holds for a
        // failed export as well; success has to be checked through failed().
        QSignalSpy done(&worker, &CVideoExporterPrivate::finished);
        start();
        return QTest::qWaitFor([&] { return worker.isEnded(); }, 120000) && done.count() == 1;
    }

    // Declared before the worker, so it is built first and destroyed last: the worker is gone
    // before the object that sends to it.
    CPeerVideo peer;
    CVideoExporterPrivate worker;
};

// Describes the test peer's channel: the clip's encoding comes from the named variant, while
// packet splitting, sound and B-frames are set per test.
CPeerVideo::Channel channel(const QString &variant, bool nalPerPacket, bool sound = true, int bFrames = 0)
{
    CPeerVideo::Channel result;
    SClipSpec::fromVariant(variant, &result.clip);
    // True sends each NAL unit as a packet of its own, false a whole access unit, so the writer
    // has to put pictures together in one case and take them as they come in the other.
    result.clip.nalPerPacket = nalPerPacket;
    // Zero keeps the variant's own number, which the h264-bframes rows rely on; writing the 0
    // through would take their B-frames away.
    if (bFrames > 0)
        result.clip.bFrames = bFrames;
    result.size = QSize(640, 480);
    result.sound = sound;
    result.radlKeys = true;
    // The recording starts a minute before 10:00:00 and ends at 10:00:30, so it covers the longest
    // export here, which runs to 10:00:20. A longer export needs a longer recording.
    result.recordings = { { at(QTime(9, 59, 0)), at(QTime(10, 0, 30)), 1 } };
    return result;
}

// Files of this process may not grow past a size while it lasts: writes
// beyond it fail as on a full disk, without the signal that would end the
// process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // The old limit and the old handler are kept so that the destructor can put both back. The
        // limit holds for the whole process and is inherited by tools started meanwhile, so the
        // object should live only around the export.
        getrlimit(RLIMIT_FSIZE, &saved);
        // Ignored before the limit is lowered; otherwise a write in between could still end the
        // process. With the signal ignored the write returns an error, which the writer can
        // report.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        // Only the soft limit changes, since a lowered hard limit could not be raised again
        // without privileges. It may not exceed the hard one, so RLIM_INFINITY becomes the hard
        // limit.
        limit.rlim_cur = qMin(bytes, saved.rlim_max);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // In reverse order: the limit goes back up while the signal is still ignored.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
    }
    // A copy would restore the saved limit a second time, possibly while another object's limit is
    // meant to hold.
    Q_DISABLE_COPY(FileSizeLimit)

private:
    rlimit saved {};
    void (*savedHandler)(int) = nullptr;
};

// The file asker takes no argument, so a test passes the path through this variable and sets it
// before exportVideo(). An empty string stands for a cancelled dialog.
QString chosenFile;
QString chooseFile()
{
    return chosenFile;
}

// An archive reply as the server sends it.
QByteArray archiveReply(const QDateTime &from, const QList<QByteArray> &video, const QList<QByteArray> &sound,
    int videotype = 96, const QString &type = "archive", int framerate = 25)
{
    // The separator leads each packet, the first one included, rather than standing between two.
    // An empty list gives an empty array, which is the chunk without video or sound in chunkFlow.
    QByteArray videoList;
    for (const QByteArray &packet : video)
        videoList += VideoMessages::frameSeparator + packet;
    QByteArray soundList;
    for (const QByteArray &packet : sound)
        soundList += VideoMessages::frameSeparator + packet;
    return CConverter::array(QVariantMap { { "type", type }, { "from", from }, { "video", videoList },
        { "sound", soundList }, { "videotype", videotype }, { "soundtype", 8 }, { "framerate", framerate } });
}

} // namespace

// Tests from the inside out: packet types, progress and chunk handling by direct calls, whole
// files through Export, then the public exporter with its signals, messages and refusals.
class TestVideoExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void frameTypes_data();
    void frameTypes();
    void exportReadsBack_data();
    void exportReadsBack();
    void picturesAboveTheLargestClassAreRefused_data();
    void picturesAboveTheLargestClassAreRefused();
    void progress_data();
    void progress();
    void chunkFlow_data();
    void chunkFlow();
    void uncreatablePathWritesNothing();
    void frameRateOutOfBounds_data();
    void frameRateOutOfBounds();
    void failedWriteFailsTheExport_data();
    void failedWriteFailsTheExport();
    void exportOverItsOwnConnection();
    void exportCutShort_data();
    void exportCutShort();
    void exportNotStarted_data();
    void exportNotStarted();

private:
    // Shared by all tests and removed with its files at the end. File names carry the row's tag,
    // so no row finds the file of another.
    QTemporaryDir dir;
};

void TestVideoExport::initTestCase()
{
    QVERIFY(dir.isValid());
    // An empty output means the tool did not start. A failure here skips the other tests, which
    // would otherwise each fail with a less telling message.
    QVERIFY2(!run("ffprobe", { "-version" }).isEmpty(), "ffprobe of the ffmpeg package is missing");
}

// The type follows from the byte after the start code. H.264 uses its low five bits: 0x65 & 0x1f =
// 5, an IDR slice. H.265 uses the six bits above the lowest: 0x26 >> 1 = 19, IDR_W_RADL. The
// MPEG-4 rows differ in the two top bits after b6. A packet of no listed type gives -1.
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
    // The bytes are those of an IDR slice, but too few: 6 bytes give -1, while the 8 bytes of the
    // first row are recognised.
    QTest::newRow("6 bytes") << hex("000000016588") << 96 << -1;
    QTest::newRow("no start code") << hex("000100006588aabb") << 96 << -1;
    // The same bytes as the first row: the payload number picks the rules, and one that is neither
    // 96 nor 98 matches none.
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
    QTest::addColumn<int>("bFrames");
    QTest::addColumn<int>("quality");
    QTest::newRow("H.264, access units") << "h264-baseline" << false << true << true << "h264" << 0 << 0;
    QTest::newRow("H.264, NAL units, no sound") << "h264-baseline" << true << true << false << "h264" << 0 << 0;
    QTest::newRow("H.264 with B-frames, access units") << "h264-bframes" << false << true << true << "h264" << 0 << 0;
    QTest::newRow("H.264, slices, NAL units") << "h264-slices" << true << true << true << "h264" << 0 << 0;
    QTest::newRow("H.265, NAL units") << "hevc-repeat" << true << false << true << "hevc" << 0 << 0;
    QTest::newRow("H.265, access units") << "hevc-repeat" << false << false << true << "hevc" << 0 << 0;
    QTest::newRow("H.265 with B-frames, NAL units") << "hevc-repeat" << true << false << true << "hevc" << 3 << 0;
    QTest::newRow("H.265 to H.264") << "hevc-repeat" << true << true << true << "h264" << 0 << 0;
    QTest::newRow("H.265 to H.264, quality 80") << "hevc-repeat" << true << true << true << "h264" << 0 << 80;
    QTest::newRow("H.265 to H.264, quality 1, access units") << "hevc-repeat" << false << true << true << "h264" << 0 << 1;
    QTest::newRow("H.265 with B-frames to H.264") << "hevc-repeat" << true << true << true << "h264" << 3 << 80;
}

void TestVideoExport::exportReadsBack()
{
    QFETCH(QString, variant);
    QFETCH(bool, nalPerPacket);
    QFETCH(bool, convert);
    QFETCH(bool, audio);
    QFETCH(QString, codec);
    QFETCH(int, bFrames);
    QFETCH(int, quality);
    // Cyrillic letters, spaces and commas in the name check that the path reaches the file system
    // unchanged.
    const QString file = dir.filePath(QStringLiteral("экспорт %1.mp4").arg(QTest::currentDataTag()));
    // This name hides the helper run(), so the helper has to be called as ::run in this test.
    Export run(channel(variant, nalPerPacket, true, bFrames), file, audio, convert);
    run.worker.setQuality(quality);
    QSignalSpy failed(&run.worker, &CVideoExporterPrivate::failed);
    QSignalSpy progress(&run.worker, &CVideoExporterPrivate::progress);
    QSignalSpy finished(&run.worker, &CVideoExporterPrivate::finished);
    QVERIFY(run.run());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 0);
    QVERIFY(QFile::exists(file));
    // A finished export reports all of it.
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.constLast().at(0).toInt(), 100);

    // One sample per picture, parameter sets leading their picture: the
    // file decodes without a note of a missing or damaged picture.
    QByteArray errors;
    ::run("ffmpeg", { "-v", "error", "-i", file, "-f", "null", "-" }, &errors);
    QCOMPARE(QString::fromUtf8(errors), QString());

    // The 250 pictures are 10 seconds at 25 a second; the comment tag is made of the worker's
    // start, end and channel.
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

    // The archive's 25 pictures a second, each shown in a place of its own
    // (in showing order, which B-frames make differ from the packets'
    // order): the first at 1/25 s, the 25th at one second. The video lasts
    // the 10 s exported, as the sound does, within a picture.
    QList<qint64> times = packetTimes(file);
    std::sort(times.begin(), times.end());
    QCOMPARE(times.size(), 250);
    // One picture lasts 90000 / 25 = 3600 units: entry 0 is at 3600, entry 24 at 90000 (one
    // second) and entry 249 at 900000. Exact equality also rules out two pictures with one time.
    for (int i = 0; i < times.size(); ++i)
        QCOMPARE(times.at(i), qint64(i + 1) * 3600);
    const double videoSeconds = trackSeconds(file, "v:0");
    // The tolerance of 0.04 s is the length of one picture.
    QVERIFY2(qAbs(videoSeconds - 10.0) <= 0.04, qPrintable(QString::number(videoSeconds)));
    if (audio) {
        const double soundSeconds = trackSeconds(file, "a:0");
        QVERIFY2(qAbs(soundSeconds - 10.0) <= 0.04, qPrintable(QString::number(soundSeconds)));
    }

    // The reader is chosen by the codec in the file, not by the variant, because a converted H.265
    // source is read back as H.264.
    const QVector<int> read = indices(file, codec == "hevc");
    QCOMPARE(read.size(), 250);
    // A picture's index is the second of the day times 25: 10:00:00 is second 36000, so the export
    // starts at 900000 and ends at 900249. The index is part of the picture, so it survives the
    // conversion.
    const int first = 10 * 3600 * 25;
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.at(i), first + i);
}

void TestVideoExport::picturesAboveTheLargestClassAreRefused_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QSize>("claimed"); // macroblocks for H.264, samples for H.265
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("written");
    // H.264 states its size in macroblocks of 16 x 16: 512 x 270 is 8192 x 4320, the largest size
    // taken, and 513 columns make 8208, the next width up.
    QTest::newRow("H.264, 8K, 8192 x 4320") << "h264-baseline" << QSize(512, 270) << QSize(8192, 4320) << true;
    QTest::newRow("H.264, 8208 x 4320") << "h264-baseline" << QSize(513, 270) << QSize(8208, 4320) << false;
    QTest::newRow("H.264, 16000 x 16000") << "h264-baseline" << QSize(1000, 1000) << QSize(16000, 16000) << false;
    QTest::newRow("H.265 to H.264, 8208 x 4320") << "hevc-repeat" << QSize(8208, 4320) << QSize(8208, 4320) << false;
    QTest::newRow("H.265 to H.264, 16000 x 16000") << "hevc-repeat" << QSize(16000, 16000) << QSize(16000, 16000)
                                                 << false;
}

// A parameter set that claims pictures above the largest resolution class
// fails the export with a message before any picture of that size is made;
// up to the class the size is taken.
void TestVideoExport::picturesAboveTheLargestClassAreRefused()
{
    QFETCH(QString, variant);
    QFETCH(QSize, claimed);
    QFETCH(QSize, pixels);
    QFETCH(bool, written);
    const QString file = dir.filePath(QStringLiteral("claimed %1.mp4").arg(QTest::currentDataTag()));
    Export run(channel(variant, false), file);
    QSignalSpy failed(&run.worker, &CVideoExporterPrivate::failed);
    QSignalSpy finished(&run.worker, &CVideoExporterPrivate::finished);
    // The encoded picture is a small real one of 176 x 144; only the size in its parameter set is
    // replaced. No picture of the claimed size has to be made for the test.
    SClipSpec spec = run.peer.channel(channelId).clip;
    spec.width = 176;
    spec.height = 144;
    const QVector<SClipPacket> clip = CVideoClip::make(spec, 1, 0);
    QVERIFY(!clip.isEmpty());
    const QByteArray key = ClipSizeClaim::accessUnit(clip.first().data, spec.codec, claimed.width(), claimed.height());
    QVERIFY(!key.isEmpty());
    // The first reply opens the file, the second starts at the export's end and so closes the run.
    // After a refusal the run has already ended and the second changes nothing; in both cases
    // finished() comes once.
    run.worker.takeReply(archiveReply(at(QTime(10, 0)), { key }, {}, spec.codec));
    run.worker.takeReply(archiveReply(at(QTime(10, 0, 10)), { key }, {}, spec.codec));
    QVERIFY(run.worker.isEnded());
    QCOMPARE(finished.count(), 1);
    if (written) {
        QCOMPARE(failed.count(), 0);
        const QByteArray size = ::run("ffprobe", { "-v", "error", "-select_streams", "v:0", "-show_entries",
            "stream=width,height", "-of", "csv=p=0", file }).trimmed();
        QCOMPARE(size, QByteArray::number(pixels.width()) + "," + QByteArray::number(pixels.height()));
        return;
    }
    QCOMPARE(failed.count(), 1);
    const QString message = failed.first().at(0).toString();
    // The message gives the size in pixels for both codecs: the claim of 513 x 270 macroblocks has
    // to read "8208 x 4320".
    QVERIFY2(message.contains(QString("%1 x %2").arg(pixels.width()).arg(pixels.height())), qPrintable(message));
    QVERIFY(run.worker.writer()->isFailed());
    QVERIFY(!QFile::exists(file));
}

// The span is 600 seconds, so 10:03:00 is 180 / 600 = 30 %. Times before the start are cut towards
// zero and not held at 0: 5 seconds early is -0.83 and gives 0, 10 seconds early is -1.67 and
// gives -1.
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

void TestVideoExport::chunkFlow_data()
{
    QTest::addColumn<int>("videoCount");
    QTest::addColumn<int>("soundCount");
    QTest::addColumn<QTime>("from");
    QTest::addColumn<QString>("type");
    QTest::addColumn<qint64>("videoWritten");
    QTest::addColumn<qint64>("soundWritten");
    QTest::newRow("3 video, 5 sound") << 3 << 5 << QTime(10, 0, 1) << "archive" << qint64(3) << qint64(5);
    // A chunk without video is dropped whole, its sound included. The same goes for a chunk that
    // starts at the export's end and for a reply that is not of type "archive".
    QTest::newRow("no video") << 0 << 5 << QTime(10, 0, 1) << "archive" << qint64(0) << qint64(0);
    QTest::newRow("chunk at the end") << 3 << 3 << QTime(10, 0, 10) << "archive" << qint64(0) << qint64(0);
    QTest::newRow("reply of another type") << 3 << 3 << QTime(10, 0, 1) << "realtime" << qint64(0) << qint64(0);
}

void TestVideoExport::chunkFlow()
{
    QFETCH(int, videoCount);
    QFETCH(int, soundCount);
    QFETCH(QTime, from);
    QFETCH(QString, type);
    QFETCH(qint64, videoWritten);
    QFETCH(qint64, soundWritten);
    const QString file = dir.filePath(QStringLiteral("flow %1.mp4").arg(QTest::currentDataTag()));
    Export run(channel("h264-baseline", false), file);
    // The first chunk starts the file; the chunk under test follows it.
    QList<QByteArray> key;
    for (const SClipPacket &packet : CVideoClip::make(run.peer.channel(channelId).clip, 1, 0))
        key.append(packet.data);
    // Sent without sound, so soundPackets() later counts only the chunk under test, while
    // videoPackets() includes this one picture.
    run.worker.takeReply(archiveReply(at(QTime(10, 0)), key, {}));
    CVideoMp4Writer *writer = run.worker.writer();
    QVERIFY(!writer->isFailed());

    QList<QByteArray> video;
    // One picture more than needed is made and the first dropped, since it is already in the file.
    // For a count of 3 that leaves pictures 1 to 3, which follow picture 0; for 0 it leaves none.
    for (const SClipPacket &packet : CVideoClip::make(run.peer.channel(channelId).clip, videoCount + 1, 0).mid(1))
        video.append(packet.data);
    video = video.mid(0, videoCount);
    QList<QByteArray> sound;
    // At 8000 samples a second, 320 samples last 0.04 s, as long as one picture. The second
    // argument moves on by 320, so the packets join without a gap.
    for (int i = 0; i < soundCount; ++i)
        sound.append(CVideoClip::alaw(320, i * 320));
    run.worker.takeReply(archiveReply(at(from), video, sound, 96, type));
    // The end is recognised from the chunk's start time alone: 10:00:10 is the default end of
    // Export.
    QCOMPARE(run.worker.isEndReached(), from == QTime(10, 0, 10));
    // The last reply ends the run; the pictures are counted in the file.
    run.worker.takeReply(CConverter::array(QVariantMap { { "type", "archive" } }));
    QVERIFY(run.worker.isEnded());
    // The counters leave out the opening picture, the file does not: 3 expected pictures make 4
    // packets in it.
    QCOMPARE(writer->videoPackets() - 1, videoWritten);
    QCOMPARE(writer->soundPackets(), soundWritten);
    QCOMPARE(packetTimes(file).size(), int(videoWritten) + 1);
}

void TestVideoExport::uncreatablePathWritesNothing()
{
    // The folder is never made, so the file cannot be created, whatever the rights of the user
    // running the test.
    const QString file = dir.filePath("no such folder/export.mp4");
    Export run(channel("h264-baseline", false), file);
    QSignalSpy finished(&run.worker, &CVideoExporterPrivate::finished);
    QSignalSpy failed(&run.worker, &CVideoExporterPrivate::failed);
    run.start();
    // The run ends at once with the reason; every later reply is ignored.
    QTRY_VERIFY_WITH_TIMEOUT(run.worker.isEnded(), 60000);
    QVERIFY(run.worker.writer()->isFailed());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().at(0).toString().contains(file), qPrintable(failed.first().at(0).toString()));
}

void TestVideoExport::frameRateOutOfBounds_data()
{
    QTest::addColumn<int>("claimed");
    QTest::addColumn<qint64>("step"); // between pictures, in 1/90000 s
    // 250 pictures a second is the most a recording has: 90000 / 250 = 360.
    QTest::newRow("100000") << 100000 << qint64(360);
    // In whole units 90000 / 90001 is 0, which would put all pictures at the same time. The cap on
    // the rate keeps the step at 360.
    QTest::newRow("90001") << 90001 << qint64(360);
    QTest::newRow("50") << 50 << qint64(1800);
}

// Two chunks of 25 pictures under the rate the archive claims: every picture
// is written, each at a time of its own.
void TestVideoExport::frameRateOutOfBounds()
{
    QFETCH(int, claimed);
    QFETCH(qint64, step);
    const QString file = dir.filePath(QStringLiteral("rate %1.mp4").arg(QTest::currentDataTag()));
    Export run(channel("h264-baseline", false, false), file, false);
    QSignalSpy failed(&run.worker, &CVideoExporterPrivate::failed);
    QSignalSpy progress(&run.worker, &CVideoExporterPrivate::progress);
    const SClipSpec spec = run.peer.channel(channelId).clip;
    const int first = 10 * 3600 * 25;
    for (int second = 0; second < 2; ++second) {
        QList<QByteArray> video;
        // The second chunk starts 25 indices after the first, so the pictures run on without a gap
        // across the two replies.
        for (const SClipPacket &packet : CVideoClip::make(spec, 25, first + 25 * second))
            video.append(packet.data);
        run.worker.takeReply(archiveReply(at(QTime(10, 0, second)), video, {}, 96, "archive", claimed));
    }
    run.worker.takeReply(CConverter::array(QVariantMap { { "type", "archive" } }));
    QVERIFY(run.worker.isEnded());
    QCOMPARE(failed.count(), 0);
    // The last reply ends the export as a whole one, so 100 is reported although the pictures stop
    // long before 10:00:10.
    QCOMPARE(progress.constLast().at(0).toInt(), 100);

    QByteArray errors;
    ::run("ffmpeg", { "-v", "error", "-i", file, "-f", "null", "-" }, &errors);
    QCOMPARE(QString::fromUtf8(errors), QString());
    const QList<qint64> times = packetTimes(file);
    QCOMPARE(times.size(), 50);
    // The times follow the claimed rate and not the chunks' start times: at a step of 360 the 26th
    // picture, the first of the second chunk, is at 9360 and not past one second.
    for (int i = 0; i < times.size(); ++i)
        QCOMPARE(times.at(i), (i + 1) * step);
    const QVector<int> read = indices(file, false);
    QCOMPARE(read.size(), 50);
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.at(i), first + i);
}

void TestVideoExport::failedWriteFailsTheExport_data()
{
    QTest::addColumn<bool>("fromTheStart"); // else after the first pictures
    QTest::newRow("full from the start") << true;
    QTest::newRow("full after the first pictures") << false;
}

// A file whose writes fail (a full disk) ends the export as a failure with
// the reason, not as a whole export.
void TestVideoExport::failedWriteFailsTheExport()
{
    QFETCH(bool, fromTheStart);
    const QString file = dir.filePath(QStringLiteral("full disk %1.mp4").arg(QTest::currentDataTag()));
    // /dev/full can be opened, but each write to it fails for lack of space, so even the file's
    // header cannot be stored.
    if (fromTheStart)
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), file));
    Export run(channel("h264-baseline", false), file);
    QSignalSpy failed(&run.worker, &CVideoExporterPrivate::failed);
    QSignalSpy progress(&run.worker, &CVideoExporterPrivate::progress);
    {
        // The file may grow to 64 KiB: the header and some pictures fit.
        const FileSizeLimit limit(fromTheStart ? RLIM_INFINITY : 65536);
        // True for the failed export too, as it also ends with one finished(). The limit is lifted
        // at the end of this block, before the results are looked at.
        QVERIFY(run.run());
    }
    QCOMPARE(failed.count(), 1);
    const QString message = failed.first().at(0).toString();
    QVERIFY2(message.contains(file), qPrintable(message));
    QVERIFY(run.worker.writer()->isFailed());
    // Tells the two cases apart: with /dev/full the file never gets as far as open, with the size
    // limit it fails only later.
    QCOMPARE(run.worker.writer()->wasOpened(), !fromTheStart);
    // A full 100 would tell the operator that the export is whole. No report at all is allowed, as
    // when the first write fails.
    for (const QList<QVariant> &value : qAsConst(progress))
        QVERIFY(value.at(0).toInt() < 100);
}

void TestVideoExport::exportOverItsOwnConnection()
{
    RpcTest::requireTestCertificates();
    CLightHub *hub = new CLightHub;
    // The hub has to be in place before the exporter is made and used, and is released only after
    // the inner block has destroyed the exporter.
    g_DATAPROVIDER = hub;
    std::unique_ptr<CTestPeer> peer(RpcTest::startPeer());
    QVERIFY(peer);
    peer->video().setChannel(channelId, channel("h264-baseline", false));
    RpcTest::addServer(hub->rpcController(), 1, *peer);

    chosenFile = dir.filePath(QStringLiteral("Архив канала 5.mp4"));
    CVideoExporter::setFileAsker(chooseFile);
    {
        CVideoExporter exporter;
        exporter.setServer(1);
        QSignalSpy started(&exporter, &CVideoExporter::started);
        QSignalSpy finished(&exporter, &CVideoExporter::finished);
        QSignalSpy progress(&exporter, &CVideoExporter::progress);
        const QJsonObject params { { "channel", channelId }, { "start", "2023-05-01 10:00:00" },
            { "end", "2023-05-01 10:00:10" }, { "quality", 0 }, { "exportAudio", 1 }, { "convertToH264", false } };
        exporter.exportVideo(params);
        // Checked without running the event loop: started() comes from within exportVideo().
        QCOMPARE(started.count(), 1);
        // A second export while one runs is refused; the first goes on.
        exporter.exportVideo(params);
        QCOMPARE(started.count(), 1);
        // wait() sees only a signal that comes while it waits; the count covers one that came
        // earlier.
        QVERIFY(finished.wait(120000) || finished.count() == 1);
        QCOMPARE(finished.count(), 1);
        QVERIFY(!exporter.isRunning());
        QVERIFY(!progress.isEmpty());
        // The last chunk starts at 90 %; the completed file is 100 %.
        QCOMPARE(progress.constLast().at(0).toInt(), 100);

        const QList<CTestPeer::Frame> plays = peer->frames(VideoMessages::playFunction);
        // One request serves the whole export, and the refused second call has sent none.
        QCOMPARE(plays.size(), 1);
        QCOMPARE(plays.first().params.value("from").toDateTime(), at(QTime(10, 0)));
        // The request reaches a minute past the end asked for, 10:00:10 becoming 10:01:10. The run
        // ends at a chunk that starts at or after the end, and such a chunk lies in that extra
        // minute.
        QCOMPARE(plays.first().params.value("to").toDateTime(), at(QTime(10, 1, 10)));
        QCOMPARE(plays.first().params.value("export").toBool(), true);
    }
    QVERIFY(QFile::exists(chosenFile));
    const QMap<QString, QString> video = probe(chosenFile, "v:0");
    QCOMPARE(video.value("nb_read_frames"), QString("250"));
    // A number given for "exportAudio" reads as true.
    QCOMPARE(probe(chosenFile, "a:0").value("codec_name"), QString("aac"));
    // The asker is shared by all exporters, so it is taken back before the next test.
    CVideoExporter::setFileAsker(nullptr);
    RpcTest::releaseHub(hub);
}

void TestVideoExport::exportCutShort_data()
{
    QTest::addColumn<bool>("serverGone"); // else the page is closed
    QTest::newRow("server gone") << true;
    QTest::newRow("page closed") << false;
}

// An export cut short in the middle: what was written is kept under a name
// that says it is partial, not under the name chosen. When the server goes
// away the operator is told through the hub's messages.
void TestVideoExport::exportCutShort()
{
    QFETCH(bool, serverGone);
    RpcTest::requireTestCertificates();
    CLightHub *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    std::unique_ptr<CTestPeer> peer(RpcTest::startPeer());
    QVERIFY(peer);
    peer->video().setChannel(channelId, channel("h264-baseline", false));
    // Spaces the peer's chunks out, so that the export is still running when it is cut after two
    // of them.
    peer->video().setExportInterval(400);
    RpcTest::addServer(hub->rpcController(), 1, *peer);

    chosenFile = dir.filePath(QStringLiteral("cut short %1.mp4").arg(QTest::currentDataTag()));
    const QString partial = dir.filePath(QStringLiteral("cut short %1.partial.mp4").arg(QTest::currentDataTag()));
    // The mark goes before the suffix, so the partial file still ends in .mp4.
    QCOMPARE(CVideoExporterPrivate::partialPath(chosenFile), partial);
    CVideoExporter::setFileAsker(chooseFile);
    // On the heap, because the "page closed" row destroys it in the middle of the export.
    auto *exporter = new CVideoExporter;
    exporter->setServer(1);
    QSignalSpy finished(exporter, &CVideoExporter::finished);
    QSignalSpy failed(exporter, &CVideoExporter::failed);
    QSignalSpy progress(exporter, &CVideoExporter::progress);
    exporter->exportVideo(QJsonObject { { "channel", channelId }, { "start", "2023-05-01 10:00:00" },
        { "end", "2023-05-01 10:00:20" }, { "convertToH264", false } });
    QVERIFY(exporter->isRunning());
    // Two chunks written, then the export is cut short.
    QTRY_VERIFY_WITH_TIMEOUT(progress.count() >= 2, 60000);
    if (serverGone) {
        // Destroying the peer closes the connection from the server's side.
        peer.reset();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 60000);
        QCOMPARE(failed.count(), 1);
        QVERIFY(!exporter->isRunning());
        for (const QList<QVariant> &value : qAsConst(progress))
            QVERIFY(value.at(0).toInt() < 100);
        const QString message = failed.first().at(0).toString();
        QVERIFY2(message.contains(partial), qPrintable(message));
        // The operator gets exactly one message, with the same text as failed(), and it names the
        // partial file.
        QCOMPARE(hub->messages.size(), 1);
        QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
        QCOMPARE(hub->messages.first().text, message);
        delete exporter;
    } else {
        delete exporter;
        // Nobody is left to signal the end once the exporter is deleted, so the test waits for the
        // file itself.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(partial), 60000);
        QVERIFY(hub->messages.isEmpty());
    }
    QVERIFY(!QFile::exists(chosenFile));
    QVERIFY(QFile::exists(partial));
    // The file is complete as far as it goes: every picture in it reads back.
    QTRY_VERIFY_WITH_TIMEOUT(probe(partial, "v:0").value("nb_read_frames").toInt() >= 50, 60000);
    const QVector<int> read = indices(partial, false);
    // Two chunks of 25 pictures are the least; the whole 20 seconds would be 500, so fewer than
    // that proves the cut.
    QVERIFY(read.size() >= 50 && read.size() < 500);
    for (int i = 0; i < read.size(); ++i)
        QCOMPARE(read.at(i), 10 * 3600 * 25 + i);
    CVideoExporter::setFileAsker(nullptr);
    RpcTest::releaseHub(hub);
}

void TestVideoExport::exportNotStarted_data()
{
    QTest::addColumn<int>("server");
    QTest::addColumn<QJsonObject>("params");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("told"); // the operator is told why
    // Valid in every field; each row but the first and the last spoils one of them, so a refusal
    // has a single cause.
    const QJsonObject good { { "channel", channelId }, { "start", "2023-05-01 10:00:00" },
        { "end", "2023-05-01 10:00:10" } };
    QJsonObject noChannel = good;
    noChannel.insert("channel", 0);
    QJsonObject textChannel = good;
    // A channel given as text is refused like channel 0, even though the text is a number.
    textChannel.insert("channel", "5");
    QJsonObject zeroLength = good;
    zeroLength.insert("end", "2023-05-01 10:00:00");
    QJsonObject backwards = good;
    backwards.insert("end", "2023-05-01 09:00:00");
    QJsonObject unparsable = good;
    unparsable.insert("start", "01.05.2023 10:00");
    QTest::newRow("server 0") << 0 << good << "x.mp4" << false;
    QTest::newRow("channel 0") << 1 << noChannel << "x.mp4" << false;
    QTest::newRow("channel as text") << 1 << textChannel << "x.mp4" << false;
    // Only the three rows with unusable times are told to the operator; a missing server or
    // channel and a cancelled dialog end silently.
    QTest::newRow("zero length") << 1 << zeroLength << "x.mp4" << true;
    QTest::newRow("end before start") << 1 << backwards << "x.mp4" << true;
    QTest::newRow("unparsable start") << 1 << unparsable << "x.mp4" << true;
    QTest::newRow("dialog cancelled") << 1 << good << "" << false;
}

void TestVideoExport::exportNotStarted()
{
    QFETCH(int, server);
    QFETCH(QJsonObject, params);
    QFETCH(QString, chosen);
    QFETCH(bool, told);
    CLightHub *hub = new CLightHub;
    g_DATAPROVIDER = hub;
    // An empty name must stay empty: joined to the folder it would become a path, and the dialog
    // would no longer count as cancelled.
    chosenFile = chosen.isEmpty() ? QString() : dir.filePath(chosen);
    CVideoExporter::setFileAsker(chooseFile);
    {
        CVideoExporter exporter;
        exporter.setServer(server);
        QSignalSpy started(&exporter, &CVideoExporter::started);
        QSignalSpy failed(&exporter, &CVideoExporter::failed);
        exporter.exportVideo(params);
        // Looked at right after the call, with no waiting: the refusal is decided inside
        // exportVideo(), so this test needs no peer.
        QCOMPARE(started.count(), 0);
        QVERIFY(!exporter.isRunning());
        QCOMPARE(failed.count(), told ? 1 : 0);
        QCOMPARE(hub->messages.size(), told ? 1 : 0);
        if (told) {
            QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
            QCOMPARE(hub->messages.first().text, failed.first().at(0).toString());
        }
    }
    CVideoExporter::setFileAsker(nullptr);
    RpcTest::releaseHub(hub);
}

// No display is needed: the file dialog is replaced by the asker and messages are read from the
// hub.
QTEST_GUILESS_MAIN(TestVideoExport)
#include "tst_videoexport.moc"
