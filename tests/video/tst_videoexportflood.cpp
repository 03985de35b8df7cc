#include "cconverter.h"
#include "cvideoclip.h"
#include "cvideoexporterprivate.h"
#include "cvideomp4writer.h"
#include "videomessages.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// An hour of archive that the server sends faster than the export writes it:
// every reply is queued before the first is written, then the whole queue is
// worked through on a thread with the default stack size.
class TestVideoExportFlood : public QObject
{
    Q_OBJECT

private slots:
    void oneHourFloodingExport();
};

void TestVideoExportFlood::oneHourFloodingExport()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SClipSpec spec;
    QVERIFY(SClipSpec::fromVariant("h264-baseline", &spec));
    spec.width = 160;
    spec.height = 120;
    QString error;
    const QVector<SClipPacket> second = CVideoClip::make(spec, spec.framerate, 0, &error);
    QVERIFY2(second.size() == spec.framerate, qPrintable(error));
    QByteArray video;
    for (const SClipPacket &packet : second)
        video += VideoMessages::frameSeparator + packet.data;

    const QDateTime start(QDate(2023, 5, 1), QTime(10, 0));
    const int seconds = 3600;
    const QString file = dir.filePath("hour.mp4");
    CVideoExporterPrivate worker(1, SRpcEndpoint());
    worker.setExportPath(file);
    worker.setChannel(5);
    worker.setStart(start);
    worker.setEnd(start.addSecs(seconds));
    worker.setExportAudio(false);
    worker.setConvertToH264(false);
    // Nothing works the queue yet: every reply waits, as under a flood.
    for (int i = 0; i < seconds; ++i) {
        worker.takeReply(CConverter::array(QVariantMap { { "type", "archive" }, { "from", start.addSecs(i) },
            { "video", video }, { "sound", QByteArray() }, { "videotype", 96 }, { "soundtype", 8 },
            { "framerate", spec.framerate } }));
    }
    // The last reply carries no moment.
    worker.takeReply(CConverter::array(QVariantMap { { "type", "archive" } }));
    QCOMPARE(worker.queuedChunks(), seconds);
    QVERIFY(worker.isEndReached());

    // Wired as the export thread wires it, then the first step started.
    QObject::connect(&worker, &CVideoExporterPrivate::needReadFrame, &worker, &CVideoExporterPrivate::onNeedReadFrame,
        Qt::DirectConnection);
    QThread *thread = QThread::create([&worker] { worker.onNeedReadFrame(); });
    QCOMPARE(thread->stackSize(), 0u);
    thread->start();
    QVERIFY(thread->wait(600000));
    delete thread;

    QCOMPARE(worker.queuedChunks(), 0);
    QVERIFY(!worker.writer()->isFailed());
    QCOMPARE(worker.writer()->videoPackets(), qint64(seconds) * spec.framerate);

    QProcess probe;
    probe.start("ffprobe", { "-v", "error", "-select_streams", "v:0", "-show_entries", "stream=nb_frames,duration",
        "-of", "default=noprint_wrappers=1", file });
    QVERIFY(probe.waitForFinished(120000));
    const QString out = QString::fromUtf8(probe.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("nb_frames=%1").arg(seconds * spec.framerate)), qPrintable(out));
    const QRegularExpressionMatch duration = QRegularExpression("duration=([0-9.]+)").match(out);
    QVERIFY2(duration.hasMatch(), qPrintable(out));
    // Samples are written at the archive's frame rate: the hour lasts an hour.
    const double expected = seconds;
    QVERIFY2(qAbs(duration.captured(1).toDouble() - expected) < 1.0, qPrintable(out));
}

QTEST_GUILESS_MAIN(TestVideoExportFlood)
#include "tst_videoexportflood.moc"
