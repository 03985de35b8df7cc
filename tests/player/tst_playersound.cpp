#include "caudioplayer.h"
#include "cvideoclip.h"
#include "cvideoplayer.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// The player's sound through Qt's ALSA plug-in into an ALSA "file" output
// (ALSA_CONFIG_PATH names the test's configuration).
class TestPlayerSound : public QObject
{
    Q_OBJECT

private slots:
    void capturedSamplesHoldTheTone();
};

void TestPlayerSound::capturedSamplesHoldTheTone()
{
    if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
        QSKIP("ALSA_CONFIG_PATH is not set");
    // Only Qt's ALSA plug-in: the sound server's plug-in would be the default one.
    const QString alsa = QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/audio/libqtaudio_alsa.so";
    if (!QFile::exists(alsa))
        QSKIP("Qt's ALSA plug-in is not installed");
    QTemporaryDir plugins;
    QVERIFY(QDir().mkpath(plugins.filePath("audio")));
    QVERIFY(QFile::link(alsa, plugins.filePath("audio/libqtaudio_alsa.so")));
    QCoreApplication::setLibraryPaths({ plugins.path() });
    if (QAudioDeviceInfo::defaultOutputDevice().isNull())
        QSKIP("no sound output device");
    QFile::remove("sound-capture.raw");
    {
        CVideoPlayer player;
        player.play();
        // Two seconds of the clips' tone in 40 ms blocks, as a stream sends them.
        for (int block = 0; block < 50; ++block) {
            player.audioPlayer()->onAudioReceived({ { "audiotype", 8 } }, CVideoClip::alaw(320, block * 320));
            QTest::qWait(40); // the stream's own pace of one block per 40 ms: the input, not a check
        }
        // Played on until the output holds what is read below.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo("sound-capture.raw").size() >= 8000, 10000);
        player.stop();
    }
    QFile file("sound-capture.raw");
    QVERIFY2(file.open(QIODevice::ReadOnly), "the output wrote no file");
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.size() >= 8000, qPrintable(QString::number(bytes.size())));
    // The tone's frequency from the rising zero crossings of the loud part.
    const int count = bytes.size() / 2;
    auto sample = [&bytes](int i) { return qint16(quint8(bytes[2 * i]) | (quint8(bytes[2 * i + 1]) << 8)); };
    int first = -1, last = -1, crossings = 0, peak = 0;
    for (int i = 1; i < count; ++i) {
        peak = qMax(peak, qAbs(int(sample(i))));
        if (sample(i - 1) < 0 && sample(i) >= 0) {
            if (first < 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    QVERIFY2(peak > 1000, qPrintable(QString::number(peak)));
    QVERIFY(crossings > 100);
    const double frequency = (crossings - 1) * 8000.0 / (last - first);
    QVERIFY2(std::abs(frequency - 440.0) < 5.0, qPrintable(QString::number(frequency)));
}

QTEST_MAIN(TestPlayerSound)
#include "tst_playersound.moc"
