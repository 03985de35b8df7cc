/*
 * Tests the video player with its sound, its frame items and its handling of server answers, all
 * without a server. Sound is fed in as packets and read back from a RecordingSink that stands in
 * for the output device. Server answers are built as byte arrays and passed straight to the
 * player's update methods. Time rules are tested by moving a shifted clock and emitting the hub's
 * timeout by hand, so no test waits out the real delay. That clock is state shared by the tests,
 * and it is put back after each one.
 */
#include "caudioplayer.h"
#include "caudiosink.h"
#include "cconverter.h"
#include "clighthub.h"
#include "cvideoclip.h"
#include "cvideoplayer.h"
#include "cvideoplayerbackground.h"
#include "cvideoplayerbutton.h"
#include "cvideoplayercaption.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideoplayerrecordindicator.h"
#include "cvideopreview.h"
#include "cvideoview.h"
#include "rpctestsupport.h"
#include "qmlkitresources.h"
#include "testsupport.h"

#include <QAudio>
#include <QBuffer>
#include <QDataStream>
#include <QFontMetricsF>
#include <QLoggingCategory>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtQuick/private/qquickimage_p.h>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtTest>

#include <cmath>

namespace {

// An output that keeps everything written to it; without a device it takes nothing.
class RecordingSink : public CAudioSink
{
public:
    // Tests pass the sink to a player and go on reading it through their own pointer, so they do
    // so only while that player exists.
    explicit RecordingSink(bool withDevice = true) : withDevice(withDevice) { }
    QIODevice *start() override
    {
        // Counted before the device check, so a start that yields no device is still seen by the
        // tests.
        ++starts;
        if (!withDevice)
            return nullptr;
        // Opened on the first start only, so samples written after a later start follow the
        // earlier ones.
        if (!device.isOpen())
            device.open(QIODevice::WriteOnly);
        return &device;
    }
    void suspend() override { ++suspends; }
    void stop() override { ++stops; }
    // A constant 1 MiB, far more than the tests write, so free room never limits what is heard.
    int bytesFree() const override { return 1 << 20; }
    void setVolume(double linear) override { levels.append(linear); }

    // The samples written, as signed 16-bit values.
    QVector<int> samples() const
    {
        QVector<int> result;
        const QByteArray &bytes = device.data();
        // Low byte first: the bytes 0x80 0x15 give 0x1580 = 5504. The casts to quint8 keep a byte
        // above 0x7F from spreading its sign into the high half, and an odd last byte is left out.
        for (int i = 0; i + 1 < bytes.size(); i += 2)
            result.append(qint16(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8)));
        return result;
    }

    bool withDevice;
    QBuffer device;
    int starts = 0;
    int suspends = 0;
    int stops = 0;
    // Stays empty until a level is sent, which lets a test tell "never set" from "set to full".
    QList<double> levels;
};

// G.711 A-law expanded as the reference decoder of the recommendation does it.
int referenceAlaw(int value)
{
    // Undoes the inversion of every other bit that A-law applies. For byte 0x80 this gives 0xD5:
    // sign bit set, segment 5, low bits 5. Then t = 80, and (80 + 264) << 4 = 5504, positive
    // because the sign bit is set.
    value ^= 0x55;
    int t = (value & 0x0F) << 4;
    const int segment = (value & 0x70) >> 4;
    // Segment 0 has no leading one to restore and only gets the half step of 8, so byte 0xD5
    // becomes 0x80 and then 8.
    if (segment == 0)
        t += 8;
    else
        t = (t + 0x108) << (segment - 1);
    return (value & 0x80) ? t : -t;
}

QVariantMap alawParams()
{
    // Type 8 selects A-law and type 0 mu-law, as the rows of g711Expansion_data show.
    return { { "audiotype", 8 } };
}

// A timeline answer: the bitmap and the days, each in a data stream of its own.
QByteArray timelineAnswer(const QByteArray &bitmap, const QList<QDate> &days)
{
    QByteArray data;
    {
        QDataStream stream(&data, QIODevice::WriteOnly);
        // The length is written by hand because writeRawData adds none. It goes out as four bytes,
        // high byte first, so a bitmap of 10 bytes starts with 00 00 00 0A.
        stream << quint32(bitmap.size());
        stream.writeRawData(bitmap.constData(), bitmap.size());
    }
    QByteArray dayBytes;
    {
        // The inner scope ends this stream before dayBytes is packed into the map.
        QDataStream stream(&dayBytes, QIODevice::WriteOnly);
        stream << days;
    }
    return CConverter::array(QVariantMap { { "type", QStringLiteral("map") }, { "data", data }, { "days", dayBytes } });
}

QByteArray h264Packets(int count, int first)
{
    SClipSpec spec;
    SClipSpec::fromVariant(QStringLiteral("h264-baseline"), &spec);
    // A small picture keeps decoding quick, and previewAnswers expects exactly this width from the
    // decoded frame.
    spec.width = 160;
    spec.height = 120;
    return CVideoClip::frameList(CVideoClip::make(spec, count, first));
}

// Milliseconds added to the real time. It lives at file scope because shiftedClock takes no
// arguments and has to find it somewhere.
qint64 clockOffset = 0;
QDateTime shiftedClock()
{
    return QDateTime::currentDateTime().addMSecs(clockOffset);
}

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to fill the rows of its test. Each test builds its own players, so a new one needs no
// particular place in the list.
class TestPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    // The audio player.
    void g711Expansion_data();
    void g711Expansion();
    void speedsPlayEveryNthPacket_data();
    void speedsPlayEveryNthPacket();
    void volumeIsClampedAndFullLevelUntilSet();
    void unsupportedAndDefaultTypes();
    void bufferHoldsAtMostOneSecond();
    void followsThePlayersState();

    // The frame items.
    void buttonHighlightAndClickOutside();
    void captionTextAndClosableWidening();
    void recordIndicatorTable();

    // The player without a server.
    void timelineAnswers_data();
    void timelineAnswers();
    void previewAnswers_data();
    void previewAnswers();
    void invalidDayIsIgnored();
    void resolutionClassFollowsWidthOrChoice();
    void muteClickSignalsTwice();
    void playerBeforeTheHubHasNoTick();
    void panelFadesAfterThePointerLeft();
    void modeSwitchAndClose();

private:
    std::unique_ptr<QQuickWindow> viewWith(QQuickItem **root, int width, int height);
};

void TestPlayer::initTestCase()
{
    initQmlKitResources();
}

void TestPlayer::cleanup()
{
    // Runs after each test and each data row, also after a failed check, so a shifted clock cannot
    // reach the next test.
    CVideoPlayer::setClock(nullptr);
    clockOffset = 0;
}

void TestPlayer::g711Expansion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("sample");
    // The A-law rows take the smallest step, a middle value and the largest value in both signs.
    // In mu-law both 0xFF and 0x7F mean 0, and the extremes are 32124, not 32256 as in A-law.
    QTest::newRow("A D5") << 8 << 0xD5 << 8;
    QTest::newRow("A 55") << 8 << 0x55 << -8;
    QTest::newRow("A 80") << 8 << 0x80 << 5504;
    QTest::newRow("A 00") << 8 << 0x00 << -5504;
    QTest::newRow("A AA") << 8 << 0xAA << 32256;
    QTest::newRow("A 2A") << 8 << 0x2A << -32256;
    QTest::newRow("u FF") << 0 << 0xFF << 0;
    QTest::newRow("u 7F") << 0 << 0x7F << 0;
    QTest::newRow("u 00") << 0 << 0x00 << -32124;
    QTest::newRow("u 80") << 0 << 0x80 << 32124;
}

void TestPlayer::g711Expansion()
{
    QFETCH(int, type);
    QFETCH(int, byte);
    QFETCH(int, sample);
    auto *sink = new RecordingSink;
    CVideoPlayer player(nullptr, sink);
    // Needed before any packet: a stopped player drops its sound, as followsThePlayersState
    // checks.
    player.play();
    player.audioPlayer()->onAudioReceived({ { "audiotype", type } }, QByteArray(2, char(byte)));
    QCOMPARE(sink->samples(), QVector<int>({ sample, sample }));
}

void TestPlayer::speedsPlayEveryNthPacket_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<QVector<int>>("played");
    // The first packet of each group is the one played: x4 takes 1, 5 and 9 out of twelve. The
    // slow speeds and those from x8 up are silent.
    QTest::newRow("x1") << 0 << QVector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 };
    QTest::newRow("x2") << 1 << QVector<int> { 1, 3, 5, 7, 9, 11 };
    QTest::newRow("x4") << 2 << QVector<int> { 1, 5, 9 };
    QTest::newRow("x1/4") << -2 << QVector<int> {};
    QTest::newRow("x1/2") << -1 << QVector<int> {};
    QTest::newRow("x8") << 3 << QVector<int> {};
    QTest::newRow("x16") << 4 << QVector<int> {};
}

void TestPlayer::speedsPlayEveryNthPacket()
{
    QFETCH(int, speed);
    QFETCH(QVector<int>, played);
    auto *sink = new RecordingSink;
    CVideoPlayer player(nullptr, sink);
    // The speed is set after the switch to archive, since going back to live puts the sound's
    // speed to 0.
    player.switchArchiveMode();
    player.setSpeed(speed);
    player.play();
    // Packet n is one A-law byte n; the byte is read back from its sample.
    QHash<int, int> byteOf;
    // Inverts the decoder. All 256 A-law bytes give different samples, so each sample leads back
    // to one byte; mu-law would not do here because it has two bytes for 0.
    for (int byte = 0; byte < 256; ++byte)
        byteOf.insert(referenceAlaw(byte), byte);
    for (int n = 1; n <= 12; ++n)
        player.audioPlayer()->onAudioReceived(alawParams(), QByteArray(1, char(n)));
    QVector<int> heard;
    // A sample that no byte can produce shows up as -1 and fails the comparison.
    for (int sample : sink->samples())
        heard.append(byteOf.value(sample, -1));
    QCOMPARE(heard, played);
}

void TestPlayer::volumeIsClampedAndFullLevelUntilSet()
{
    auto *sink = new RecordingSink;
    CAudioPlayer audio(nullptr, sink);
    QVERIFY(sink->levels.isEmpty()); // the output's own full level
    QCOMPARE(audio.volume(), 50);
    // 50 is the starting volume, so setting it again reports no change and sends no level to the
    // sink.
    QVERIFY(!audio.setVolume(50));
    QVERIFY(sink->levels.isEmpty());
    // Out-of-range values are clamped, not refused: 150 becomes 100 and -3 becomes 0, and both
    // count as changes.
    QVERIFY(audio.setVolume(150));
    QCOMPARE(audio.volume(), 100);
    QCOMPARE(sink->levels.last(), 1.0);
    QVERIFY(audio.setVolume(-3));
    QCOMPARE(audio.volume(), 0);
    QCOMPARE(sink->levels.last(), 0.0);
    audio.setVolume(40);
    // Muting sends level 0 but keeps the volume at 40, so unmuting can bring the same level back.
    audio.setMute(true);
    QCOMPARE(sink->levels.last(), 0.0);
    QCOMPARE(audio.volume(), 40);
    audio.setMute(false);
    // The volume is a position on a logarithmic scale, while the sink takes a linear factor, so 40
    // does not arrive as 0.4.
    QCOMPARE(sink->levels.last(), QAudio::convertVolume(0.4, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale));
    audio.setMute(true);
    audio.setVolume(70); // a new volume clears the mute
    QVERIFY(!audio.mute());
}

void TestPlayer::unsupportedAndDefaultTypes()
{
    // The category's debug output must be on, because ignoreMessage fails the test when the
    // announced message never comes.
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.video.debug=true"));
    auto *sink = new RecordingSink;
    CVideoPlayer player(nullptr, sink);
    player.play();
    QTest::ignoreMessage(QtDebugMsg, "Unsupported audio");
    player.audioPlayer()->onAudioReceived({ { "audiotype", 3 } }, QByteArray(4, char(0x80)));
    QVERIFY(sink->samples().isEmpty());
    // With no type given, mu-law is assumed: byte 0x00 gives -32124, where A-law would give -5504.
    player.audioPlayer()->onAudioReceived({}, QByteArray(1, char(0x00)));
    QCOMPARE(sink->samples(), QVector<int> { -32124 });
    QLoggingCategory::setFilterRules(QString());
}

void TestPlayer::bufferHoldsAtMostOneSecond()
{
    // Without a device nothing can be written out, so everything received has to stay in the
    // player's buffer.
    auto *sink = new RecordingSink(false);
    CVideoPlayer player(nullptr, sink);
    player.play();
    QCOMPARE(sink->starts, 1);
    const QByteArray block = CVideoClip::alaw(320);
    for (int i = 0; i < 60 * 25; ++i) // 60 s of 40 ms blocks
        player.audioPlayer()->onAudioReceived(alawParams(), block);
    // 8000 samples a second at 2 bytes each make 16000 bytes. The loop sends sixty times that
    // much, so the limit must hold however long the output is absent.
    QCOMPARE(player.audioPlayer()->bufferedBytes(), 16000);
}

void TestPlayer::followsThePlayersState()
{
    auto *sink = new RecordingSink;
    CVideoPlayer player(nullptr, sink);
    player.audioPlayer()->onAudioReceived(alawParams(), QByteArray(4, char(0xD5)));
    QCOMPARE(sink->starts, 0); // stopped: dropped
    player.play();
    player.pause();
    QCOMPARE(sink->suspends, 1);
    player.play();
    QCOMPARE(sink->starts, 2); // a start after a pause starts anew
    player.stop();
    QCOMPARE(sink->stops, 1);
    player.audioPlayer()->onAudioReceived(alawParams(), QByteArray(4, char(0xD5)));
    // Packets came only before play and after stop, so nothing may have reached the sink at any
    // point.
    QCOMPARE(sink->samples().size(), 0);
    // One made by QML has no player: it stays stopped.
    CAudioPlayer orphan;
    orphan.onStateChanged();
    orphan.onAudioReceived(alawParams(), QByteArray(4, char(0xD5)));
    QCOMPARE(orphan.bufferedBytes(), 0);
}

// Makes a window that is not yet shown; a test that needs pointer events shows it itself. The root
// belongs to the window, so the caller must keep the returned pointer while it uses the root.
std::unique_ptr<QQuickWindow> TestPlayer::viewWith(QQuickItem **root, int width, int height)
{
    std::unique_ptr<QQuickWindow> view(new QQuickWindow);
    view->setColor(Qt::black);
    view->resize(width, height);
    *root = view->contentItem();
    return view;
}

void TestPlayer::buttonHighlightAndClickOutside()
{
    QQuickItem *root = nullptr;
    auto view = viewWith(&root, 200, 200);
    auto *button = new CVideoPlayerButton(root);
    button->setPosition(QPointF(50, 50));
    // A second button where the pointer goes when it leaves: its entry is
    // handled in the same pass as the first one's leave.
    auto *probe = new CVideoPlayerButton(root);
    probe->setPosition(QPointF(140, 140));
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QSignalSpy clicks(button, &CVideoPlayerButton::clicked);
    QSignalSpy contains(button, &CVideoPlayerButton::mouseContains);
    QSignalSpy probeContains(probe, &CVideoPlayerButton::mouseContains);
    auto alpha = [button] { return button->highlight()->color().alpha(); };
    QCOMPARE(alpha(), 0);
    QVERIFY(!button->highlight()->isVisible());
    // Starts outside the button, so that the next move is a real entry.
    QTest::mouseMove(view.get(), QPoint(10, 10));
    QTest::mouseMove(view.get(), QPoint(65, 65));
    QTRY_COMPARE(contains.count(), 1);
    QCOMPARE(alpha(), 30);
    QVERIFY(button->highlight()->isVisible());
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(65, 65));
    QCOMPARE(alpha(), 60);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 180));
    QCOMPARE(clicks.count(), 1); // released outside, still a click
    QCOMPARE(alpha(), 30);
    // Unchecked, the highlight goes when the pointer leaves; checked, it stays.
    QTest::mouseMove(view.get(), QPoint(65, 65));
    QTest::mouseMove(view.get(), QPoint(150, 150));
    // The highlight goes in the course of event handling, so this waits for it instead of checking
    // at once.
    QTRY_VERIFY(!button->highlight()->isVisible());
    QCOMPARE(alpha(), 0);
    button->setChecked(true);
    QTest::mouseMove(view.get(), QPoint(65, 65));
    QTRY_COMPARE(contains.count(), 2);
    // Earlier moves may already have entered the probe, so only the increase from here counts.
    const int probeEntries = probeContains.count();
    QTest::mouseMove(view.get(), QPoint(150, 150));
    // Once the probe has been entered, the first button's leave has been handled too. Without this
    // wait the check that the highlight stays could pass merely by running too early.
    QTRY_COMPARE(probeContains.count(), probeEntries + 1);
    QVERIFY(button->highlight()->isVisible());
    QCOMPARE(alpha(), 30);
}

void TestPlayer::captionTextAndClosableWidening()
{
    QQuickItem *root = nullptr;
    auto view = viewWith(&root, 400, 300);
    auto *player = new CVideoPlayer(root);
    player->setSize(QSizeF(400, 300));
    CVideoPlayerCaption *bar = player->captionBar();
    // The expected sizes are worked out from the same 9 px font as the bar's text, so they hold
    // whatever font the machine supplies.
    QFont font;
    font.setPixelSize(9);
    const QFontMetricsF metrics(font);
    QCOMPARE(player->caption(), QStringLiteral("<...>"));
    QVERIFY(!bar->isVisible());
    QSignalSpy changes(player, &CVideoPlayer::captionChanged);
    // The placeholder is already the caption, so setting it again must neither signal nor show the
    // bar.
    player->setCaption(QStringLiteral("<...>"));
    QCOMPARE(changes.count(), 0);
    player->setCaption(QStringLiteral("Entrance 1"));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->height(), metrics.height() + 6);
    QCOMPARE(bar->width(), metrics.horizontalAdvance("Entrance 1") + 6);
    QCOMPARE(bar->x() + bar->width(), 400.0 - 6);
    QCOMPARE(bar->y(), 6.0);
    const qreal narrow = bar->width();
    const qreal buttonWidth = bar->height() - 2;
    player->setClosable(true);
    QCOMPARE(bar->width(), narrow + buttonWidth);
    QCOMPARE(bar->x() + bar->width(), 400.0 - 6);
    // The button is 2 px narrower than the bar is high and ends 1 px before the bar's right edge.
    // With a bar 17 high and 100 wide it starts at 84 and ends at 99.
    QCOMPARE(bar->closeButton()->x(), bar->width() - bar->height() + 1);
    player->setCaption(QString());
    QCOMPARE(player->caption(), QStringLiteral("<...>"));
    QVERIFY(bar->isVisible()); // an empty caption never hides the bar
    player->setWidth(300); // the bar keeps its margin when the player is resized
    QCOMPARE(bar->x() + bar->width(), 300.0 - 6);
    QSignalSpy closed(player, &CVideoPlayer::closeClicked);
    emit bar->closeButton()->clicked();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!bar->isVisible());
    delete player;
}

void TestPlayer::recordIndicatorTable()
{
    CVideoPlayerRecordIndicator indicator(nullptr);
    const QString base = QStringLiteral("qrc:/Images/Icons/White/write_indicator_%1.svg");
    QCOMPARE(indicator.source(), QUrl());
    struct Step
    {
        bool fact;
        int reason;
        QString shown;
    };
    // Reasons 1 to 3 have their own icon, and 4 and 7 fall back to the first. One indicator goes
    // through all steps in order, so the last three also check that clearing the sign and setting
    // the same reason again brings the icon back.
    const Step steps[] = { { true, 1, base.arg(1) }, { true, 2, base.arg(2) }, { true, 3, base.arg(3) },
        { true, 4, base.arg(1) }, { true, 7, base.arg(1) }, { false, 7, QString() }, { true, 2, base.arg(2) },
        { false, 2, QString() }, { true, 2, base.arg(2) } };
    for (const Step &step : steps) {
        indicator.setSign(step.fact, step.reason);
        QCOMPARE(indicator.source().toString(), step.shown);
    }
}

void TestPlayer::timelineAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("flaggedSeconds");
    QTest::addColumn<int>("days");
    QByteArray first(10, 0);
    // One byte holds two seconds of four flags each, the earlier second in the low half.
    first[0] = 0x21;
    QTest::newRow("10 bytes") << timelineAnswer(first, { QDate(2026, 5, 1) }) << 2 << 1;
    // Covers 100000 seconds, more than a day has; 43200 bytes fill the 86400 seconds and the rest
    // must be left out.
    QTest::newRow("50000 bytes") << timelineAnswer(QByteArray(50000, char(0x11)), {}) << 86400 << 0;
    QTest::newRow("garbage") << QByteArray("\x01\x02garbage\xff\xff", 11) << 0 << 0;
    QTest::newRow("no data member") << CConverter::array(QVariantMap { { "type", "map" } }) << 0 << 0;
}

void TestPlayer::timelineAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, flaggedSeconds);
    QFETCH(int, days);
    CVideoPlayer player;
    // The refused answer has every flag set and would plainly show if it were taken over. The day
    // has its full 86400 entries even before a first answer.
    player.updateTimeline(false, timelineAnswer(QByteArray(10, char(0xFF)), {}));
    QCOMPARE(player.timeline().size(), 86400);
    QCOMPARE(player.timelineTime(), QTime(0, 0)); // a failure changes nothing
    player.updateTimeline(true, answer);
    const Video::TimelineDay day = player.timeline();
    QCOMPARE(day.size(), 86400);
    int flagged = 0;
    for (const Video::TimelineInterval &second : day)
        flagged += (second.flags[0] || second.flags[1] || second.flags[2] || second.flags[3]) ? 1 : 0;
    QCOMPARE(flagged, flaggedSeconds);
    QCOMPARE(player.availableDays().size(), days);
    if (QByteArray(QTest::currentDataTag()) == "10 bytes") {
        // 0x21: flag 0 of second 0 and flag 1 of second 1.
        QCOMPARE(int(day[0].flags[0]), 1);
        QCOMPARE(int(day[0].flags[1]), 0);
        QCOMPARE(int(day[1].flags[0]), 0);
        QCOMPARE(int(day[1].flags[1]), 1);
        QCOMPARE(player.availableDays().first().toDate(), QDate(2026, 5, 1));
        QCOMPARE(player.controlPanel()->timeline(), day);
    }
    // The time mark is the moment the answer was handled; the margin of two seconds allows for a
    // slow run.
    QVERIFY(qAbs(player.timelineTime().secsTo(QTime::currentTime())) <= 2); // today's timeline
}

void TestPlayer::previewAnswers_data()
{
    QTest::addColumn<QVariantMap>("answer");
    QTest::addColumn<bool>("shown");
    const QDateTime moment(QDate(2026, 5, 1), QTime(10, 0, 3));
    const QByteArray good = h264Packets(1, 75);
    const QVariantMap base { { "channel", 3 }, { "videotype", 96 }, { "moment", moment } };
    auto with = [&base](const QString &key, const QVariant &value) {
        // Works on a copy, so rows do not affect each other. Only an invalid QVariant removes the
        // key; one holding an empty byte array is valid, so the "empty video" row still has its
        // key.
        QVariantMap map = base;
        if (value.isValid())
            map.insert(key, value);
        else
            map.remove(key);
        return map;
    };
    QVariantMap whole = with("video", good);
    QTest::newRow("good") << whole << true;
    // The length is given because the text contains zero bytes and would otherwise end after the
    // separator: 7 + 4 + 7 = 18. The good packets behind it must still yield a picture.
    QTest::newRow("first packet bad") << with("video", QByteArray("|frame|\x00\x00\x01\x65garbage", 18) + good) << true;
    QTest::newRow("bytes before the first separator") << with("video", QByteArray("junk") + good) << true;
    QVariantMap noChannel = whole;
    noChannel.insert("channel", 0);
    QTest::newRow("channel 0") << noChannel << false;
    QVariantMap noMoment = whole;
    noMoment.remove("moment");
    QTest::newRow("no moment") << noMoment << false;
    QTest::newRow("empty video") << with("video", QByteArray()) << false;
    QVariantMap unknown = whole;
    unknown.insert("videotype", 5);
    QTest::newRow("unknown frame type") << unknown << false;
    QTest::newRow("nothing decodes") << with("video", QByteArray("|frame|abc|frame|def")) << false;
}

void TestPlayer::previewAnswers()
{
    QFETCH(QVariantMap, answer);
    QFETCH(bool, shown);
    CVideoPlayer player;
    CVideoPreview *preview = player.controlPanel()->preview();
    const QDateTime initial = preview->shownMoment();
    // A preview starts with this fixed moment and no frame, and an answer that is turned down must
    // leave both as they were.
    QCOMPARE(initial, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    player.updatePreview(true, CConverter::array(answer));
    if (!shown) {
        QCOMPARE(preview->shownMoment(), initial);
        QVERIFY(!preview->picture()->frameData());
        return;
    }
    QCOMPARE(preview->shownMoment(), answer.value("moment").toDateTime());
    QVERIFY(preview->picture()->frameData());
    QCOMPARE(preview->picture()->frameWidth(), 160);
    QCOMPARE(preview->isShaded(), false);
}

void TestPlayer::invalidDayIsIgnored()
{
    CVideoPlayer player;
    QSignalSpy days(&player, &CVideoPlayer::dayChanged);
    player.setDay(QDate());
    // Qt makes 30 February an invalid date. Together with the null date and today, which is
    // already the player's day, that gives three calls without a signal.
    player.setDay(QDate(2026, 2, 30));
    player.setDay(QDate::currentDate());
    QCOMPARE(days.count(), 0);
    const QDate yesterday = QDate::currentDate().addDays(-1);
    player.setDay(yesterday);
    QCOMPARE(days.count(), 1);
    QCOMPARE(player.from(), QDateTime(yesterday, QTime(0, 0)));
    // The day ends at its last whole second, not at the next midnight.
    QCOMPARE(player.to(), QDateTime(yesterday, QTime(23, 59, 59)));
    QCOMPARE(player.controlPanel()->currentDay(), yesterday);
}

void TestPlayer::resolutionClassFollowsWidthOrChoice()
{
    CVideoPlayer player;
    QSignalSpy changes(&player, &CVideoPlayer::dimentionChanged);
    player.setWidth(600);
    QCOMPARE(player.dimention(), int(Video::dimention(600)));
    QCOMPARE(player.dimention(), 2);
    player.selectDimention(3);
    QCOMPARE(player.dimention(), 3);
    QCOMPARE(player.controlPanel()->settingsButton()->iconItem()->source(),
        QUrl("qrc:/Images/Icons/White/dimention_hd.svg"));
    player.setDimention(5); // ignored while a class is chosen
    QCOMPARE(player.dimention(), 3);
    // A chosen class outranks the width, so widening to 1900 changes nothing. The width goes back
    // to 600 before the choice is lifted, so the automatic class is 2 again.
    player.setWidth(1900);
    QCOMPARE(player.dimention(), 3);
    player.setWidth(600);
    player.selectDimention(0);
    QCOMPARE(player.dimention(), 2);
    QCOMPARE(player.controlPanel()->settingsButton()->iconItem()->source(),
        QUrl("qrc:/Images/Icons/White/dimention_auto.svg"));
    // The three signals are the steps to 2, to 3 and back to 2; the ignored calls add none.
    QCOMPARE(changes.count(), 3);
}

void TestPlayer::muteClickSignalsTwice()
{
    auto *sink = new RecordingSink;
    CVideoPlayer player(nullptr, sink);
    QSignalSpy mutes(&player, &CVideoPlayer::muteChanged);
    // The slot is called by name through the meta-object, so no pointer event is needed. One click
    // gives two signals, yet the player ends up muted and not switched back.
    QMetaObject::invokeMethod(&player, "onMuteClicked");
    QCOMPARE(mutes.count(), 2);
    QVERIFY(player.mute());
    QCOMPARE(sink->levels.last(), 0.0);
}

void TestPlayer::playerBeforeTheHubHasNoTick()
{
    CVideoPlayer player;
    player.setServer(1);
    player.setChannel(2);
    player.play();
    // Made after the player on purpose: the player finds the hub when it is constructed, so this
    // one is never connected to the tick.
    CLightHub hub;
    QSignalSpy states(&player, &CVideoPlayer::stateChanged);
    clockOffset = 20000;
    CVideoPlayer::setClock(shiftedClock);
    emit hub.timeout();
    QCOMPARE(states.count(), 0); // no restart: the player never heard the tick
    player.nPlay(); // the collector is the hub's; there is none
    QCOMPARE(player.state(), CVideoPlayer::Plaing);
    // The player was already playing, and nPlay still signals the state once more.
    QCOMPARE(states.count(), 1);
    // A player made with the hub restarts at the first tick 10 s after its making.
    CVideoPlayer later;
    later.play();
    QSignalSpy laterStates(&later, &CVideoPlayer::stateChanged);
    // The second player was made at an offset of 20 s, so at this tick it is 25 s old and past the
    // 10 s limit.
    clockOffset = 45000;
    emit hub.timeout();
    QCOMPARE(laterStates.count(), 2); // stopped and played again
    QCOMPARE(later.state(), CVideoPlayer::Plaing);
}

void TestPlayer::panelFadesAfterThePointerLeft()
{
    // The hub has to come before the player here, or the ticks below would not reach it.
    CLightHub hub;
    CVideoPlayer player;
    CVideoPlayer::setClock(shiftedClock);
    QMetaObject::invokeMethod(&player, "onHoverEnter");
    QVERIFY(player.isPanelHidden()); // channel 0: the panel never shows
    player.setChannel(4);
    QMetaObject::invokeMethod(&player, "onHoverEnter");
    QVERIFY(!player.isPanelHidden());
    QTRY_COMPARE(player.controlPanel()->opacity(), 1.0);
    QMetaObject::invokeMethod(&player, "onHoverLeave");
    // The panel is kept for a while after the pointer has left: it still shows at 2.5 s and is
    // gone at the tick at 3.2 s.
    clockOffset = 2500;
    emit hub.timeout();
    QVERIFY(!player.isPanelHidden());
    clockOffset = 3200;
    emit hub.timeout();
    QVERIFY(player.isPanelHidden());
    // The hidden flag changes at once, but the opacity is animated, so it has to be waited for.
    QTRY_COMPARE(player.controlPanel()->opacity(), 0.0);
}

void TestPlayer::modeSwitchAndClose()
{
    CVideoPlayer player;
    const QDate today = QDate::currentDate();
    player.setDay(today.addDays(-3)); // another day: from and to follow it
    QCOMPARE(player.to(), QDateTime(today.addDays(-3), QTime(23, 59, 59)));
    QSignalSpy modes(&player, &CVideoPlayer::modeChanged);
    player.switchArchiveMode();
    QCOMPARE(modes.count(), 1);
    // From today's midnight whatever the day, open-ended.
    QCOMPARE(player.from(), QDateTime(today, QTime(0, 0)));
    // A null end time means the archive is open-ended.
    QCOMPARE(player.to(), QDateTime());
    QCOMPARE(player.audioPlayer()->mode(), 1);
    QVERIFY(!player.recordIndicator()->isVisible());
    player.setFrom(QDateTime(today, QTime(10, 0)));
    player.switchArchiveMode(); // already archive: from and to stay
    QCOMPARE(player.from(), QDateTime(today, QTime(10, 0)));
    QCOMPARE(modes.count(), 1);
    player.setSpeed(Video::X4);
    QCOMPARE(player.audioPlayer()->speed(), int(Video::X4));
    player.setServer(1);
    player.setChannel(3);
    QSignalSpy closes(&player, &CVideoPlayer::closeClicked);
    // Closing resets the player's mode, channel, server, times and day without change signals. The
    // sound and the record indicator are not told, so they stay as archive mode left them.
    player.close();
    QCOMPARE(closes.count(), 1);
    QCOMPARE(modes.count(), 1); // no change signals
    QCOMPARE(player.mode(), 0);
    QCOMPARE(player.channel(), 0);
    QCOMPARE(player.server(), 0);
    QCOMPARE(player.from(), QDateTime());
    QCOMPARE(player.day(), today);
    QVERIFY(!player.recordIndicator()->isVisible()); // kept as it was
    QCOMPARE(player.audioPlayer()->mode(), 1);
    player.switchRealtimeMode(); // the mode is already 0: nothing
    QCOMPARE(modes.count(), 1);
    // The way through archive is needed because switchRealtimeMode returns early when the mode is
    // already 0. Only a real change of mode shows the indicator again and puts the sound back to
    // live.
    player.switchArchiveMode();
    player.switchRealtimeMode();
    QVERIFY(player.recordIndicator()->isVisible());
    QCOMPARE(player.audioPlayer()->mode(), 0);
    QCOMPARE(player.audioPlayer()->speed(), 0); // live resets the sound's speed
}

QTEST_MAIN(TestPlayer)
#include "tst_player.moc"
