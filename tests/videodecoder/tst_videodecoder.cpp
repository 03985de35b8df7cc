/*
 * Checks CVideoDecoder from the outside: serialized maps go in through onDataReceived, and
 * pictures, sound and notices come out as signals. Archive bodies fill a buffer that the clock, or
 * a direct call of onTimeout, works off tick by tick, while realtime bodies give their result
 * inside the call. The helpers build both kinds of body from clips made by CVideoClip, and a
 * Recorder reads the index out of the picture itself, so the tests can tell which frames arrived
 * and in what order. A Recorder must be attached before the first tick or live body, since it sees
 * only later signals.
 */
#include "clipbarcode.h"
#include "cvideoclip.h"
#include "cvideocodec.h"
#include "cvideodecoder.h"
#include "sbuffer.h"
#include "video.h"

#include <QDataStream>
#include <QPointer>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>

#include <limits>

namespace {

constexpr int typeH264 = 96;
constexpr int typeH265 = 98;
constexpr int typeG711A = 8;
const QSize clipSize(176, 144);
const QDateTime chunkStart(QDate(2026, 3, 14), QTime(9, 26, 53));

// The decoder takes its input as one serialized QVariantMap, so both kinds of body end here.
QByteArray bodyOf(const QVariantMap &map)
{
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    // Pinning the stream version keeps the bytes the same whichever Qt builds the test.
    stream.setVersion(QDataStream::Qt_5_12);
    stream << map;
    return body;
}

// The mark stands in front of the packets, not between them: {"a", "b"} becomes
// "|frame|a|frame|b". An empty list gives an empty array, which is how a chunk without video or
// sound is made.
QByteArray frameList(const QByteArrayList &packets)
{
    QByteArray list;
    for (const QByteArray &packet : packets)
        list += "|frame|" + packet;
    return list;
}

// The defaults describe a playable H.264 chunk at normal speed apart from its packets, so a test
// sets only what it is about.
struct Chunk
{
    // Doubles as the chunk's identity: two chunks with the same start are joined into one, so
    // tests that need separate chunks must move it.
    QDateTime from = chunkStart;
    QByteArrayList video;
    QByteArrayList sound;
    int speed = 0;
    int framerate = 25;
    int videotype = typeH264;
    int soundtype = typeG711A;
    int dimention = 2;
};

// The map always holds all the keys, even for an empty sound or video list.
QByteArray archiveBody(const Chunk &chunk)
{
    return bodyOf({{"type", "archive"}, {"from", chunk.from}, {"video", frameList(chunk.video)},
                   {"sound", frameList(chunk.sound)}, {"videotype", chunk.videotype},
                   {"soundtype", chunk.soundtype}, {"framerate", chunk.framerate}, {"speed", chunk.speed},
                   {"dimention", chunk.dimention}});
}

// Here frameType names the codec, for video and sound alike: typeH264 makes data a video packet,
// typeG711A a sound block. No recording state is sent.
QByteArray liveBody(const QByteArray &data, int frameType, int dimention = 2)
{
    return bodyOf({{"type", "realtime"}, {"data", data}, {"frameType", frameType}, {"dimention", dimention}});
}

struct Shown
{
    // Read from the picture's content, so it names the source frame and not the order of arrival.
    int index;
    QSize size;
    QTime moment;
    // The values writeFact, writeReason, writeState and writeMode, in that order.
    QVariantList recording;
};

// Everything a decoder hands its owner, in order: "v<index>" per picture,
// "s:<block>" per sound block, "c" for the end of the archive.
struct Recorder
{
    // The lambdas capture this and are connected without a context object, so they run directly
    // inside the emit. That keeps events in the order of emission. The recorder must stay where it
    // is, neither copied nor moved, and the decoder must not emit once the recorder is gone.
    explicit Recorder(CVideoDecoder &decoder)
    {
        QObject::connect(&decoder, &CVideoDecoder::videoDecoded, [this](unsigned char *frame, int width, int height,
                                                                        const QTime &moment, bool writeFact, int writeReason,
                                                                        bool writeState, int writeMode) {
            // The pixels have to be read before the buffer is released below.
            const int index = ClipBarcode::read(frame, width, height, width);
            pictures.append({index, QSize(width, height), moment, {writeFact, writeReason, writeState, writeMode}});
            events.append(QStringLiteral("v%1").arg(index));
            // The receiver of videoDecoded owns the frame. With a second receiver that also used
            // or freed it, this line would leave that one a dead pointer, so only one recorder may
            // listen to a decoder.
            delete[] frame;
        });
        QObject::connect(&decoder, &CVideoDecoder::soundDecoded, [this](const QVariantMap &params, const QByteArray &data) {
            soundParams.append(params);
            events.append("s:" + QString::fromLatin1(data));
        });
        QObject::connect(&decoder, &CVideoDecoder::updateDimentions,
                         [this](const QList<int> &list) { dimentions.append(list); });
        // The end notice goes into the same list as pictures and sound, which lets a test check
        // that nothing follows it.
        QObject::connect(&decoder, &CVideoDecoder::complite, [this] { events.append("c"); });
    }

    QList<int> indices() const
    {
        QList<int> list;
        for (const Shown &shown : pictures)
            list.append(shown.index);
        return list;
    }

    QStringList events;
    QVector<Shown> pictures;
    QList<QVariantMap> soundParams;
    QList<QList<int>> dimentions;
};

// Half open, like h264Frames: range(0, 5) is 0 to 4, and from equal to to gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i < to; ++i)
        list.append(i);
    return list;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row of its
// _data partner. The clips are made once and only read afterwards, while each test builds its own
// decoder, so no state passes between tests.
class TestVideoDecoder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clockIntervalPerSpeed_data();
    void clockIntervalPerSpeed();
    void clockReleasesThePicturesByItself();
    void eachTickShowsOnePicture();
    void packetsWithoutPictureAreConsumedInTheSameTick();
    void skipRulesOfTheHighestSpeeds_data();
    void skipRulesOfTheHighestSpeeds();
    void islastDiscardsTheBuffer();
    void islastShowsThePicturesHeldBack_data();
    void islastShowsThePicturesHeldBack();
    void chunkWithSameStartAppends();
    void oneSoundBlockPerPicture();
    void chunkWithoutVideoIsIgnored();
    void changedChunkKindReplacesBufferAndDecoder_data();
    void changedChunkKindReplacesBufferAndDecoder();
    void livePacketsDecodeAtOnce();
    void liveDimentionChangeOrResetStartsNewDecoder();
    void liveSound();
    void ignoredBodies_data();
    void ignoredBodies();
    void deleteThisReleasesEverything();

private:
    // Takes the frames from up to but not including to; mid wants a length, so h264Frames(5, 10)
    // asks for 5 packets from index 5. With key frames at multiples of 5, a start such as 0, 5 or
    // 10 can be decoded on its own.
    QByteArrayList h264Frames(int from, int to) const { return packetData(m_h264.mid(from, to - from)); }
    static QByteArrayList packetData(const QVector<SClipPacket> &packets);

    QVector<SClipPacket> m_h264;   // a key frame with its parameter sets every 5 frames
    QVector<SClipPacket> m_hevc;
};

QByteArrayList TestVideoDecoder::packetData(const QVector<SClipPacket> &packets)
{
    QByteArrayList data;
    for (const SClipPacket &packet : packets)
        data.append(packet.data);
    return data;
}

// Runs once before the other tests. The sizes are checked here because the tests index into the
// clips without checks; the longest use is ten chunks of five frames, 50 of the 60.
void TestVideoDecoder::initTestCase()
{
    SClipSpec spec;
    spec.width = clipSize.width();
    spec.height = clipSize.height();
    spec.keyInterval = 5;
    m_h264 = CVideoClip::make(spec, 60);
    QCOMPARE(m_h264.size(), 60);
    // Only the codec changes, so the H.265 clip keeps the size and key interval set above.
    spec.codec = SClipSpec::H265;
    m_hevc = CVideoClip::make(spec, 10);
    QCOMPARE(m_hevc.size(), 10);
}

void TestVideoDecoder::clockIntervalPerSpeed_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("framerate");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("skipMode");
    QTest::addColumn<int>("kept"); // the buffer's frame rate
    QTest::newRow(".25x") << -2 << 25 << 160 << 0 << 25;
    QTest::newRow(".5x") << -1 << 25 << 80 << 0 << 25;
    QTest::newRow("1x") << 0 << 25 << 40 << 0 << 25;
    QTest::newRow("2x") << 1 << 25 << 20 << 0 << 25;
    QTest::newRow("4x") << 2 << 25 << 10 << 0 << 25;
    // From here the clock stays at the 10 ms of 4x; the higher speed comes from dropping pictures,
    // which is what the skip mode selects.
    QTest::newRow("8x") << 3 << 25 << 10 << 3 << 25;
    QTest::newRow("16x") << 4 << 25 << 10 << 4 << 25;
    // A speed outside the known ones plays as 1x.
    QTest::newRow("unknown speed") << 9 << 25 << 40 << 0 << 25;
    // Zero is raised to one picture a second, so no division by zero can come up: 1000 / 1 = 1000
    // ms.
    QTest::newRow("no frame rate") << 0 << 0 << 1000 << 0 << 1;
    QTest::newRow("1 fps") << 0 << 1 << 1000 << 0 << 1;
    // Whole milliseconds: 1000 / 30 gives 33, and 33 / 4 gives 8.
    QTest::newRow("30 fps at 4x") << 2 << 30 << 8 << 0 << 30;
    QTest::newRow("250 fps") << 0 << 250 << 4 << 0 << 250;
    // The shortest interval reached: 1000 / 250 = 4 ms, and a quarter of that is 1 ms. A higher
    // rate would round down to 0 at this speed.
    QTest::newRow("250 fps at 4x") << 2 << 250 << 1 << 0 << 250;
    // Rates no camera records at play at 25 frames a second: no busy clock,
    // no clock that cannot start.
    QTest::newRow("251 fps") << 0 << 251 << 40 << 0 << 25;
    QTest::newRow("above 1000 fps") << 0 << 1500 << 40 << 0 << 25;
    QTest::newRow("above 1000 fps at 4x") << 2 << 1500 << 10 << 0 << 25;
    QTest::newRow("negative") << 0 << -1 << 40 << 0 << 25;
    // The smallest int has no positive counterpart, so a range check that first negated it would
    // overflow.
    QTest::newRow("most negative") << 0 << std::numeric_limits<int>::min() << 40 << 0 << 25;
}

void TestVideoDecoder::clockIntervalPerSpeed()
{
    QFETCH(int, speed);
    QFETCH(int, framerate);
    QFETCH(int, interval);
    QFETCH(int, skipMode);
    CVideoDecoder decoder;
    decoder.onStart();
    // Starting the decoder alone must not start the clock; the first chunk with video does.
    QVERIFY(!decoder.clock()->isActive());
    Chunk chunk;
    chunk.video = h264Frames(0, 2);
    chunk.speed = speed;
    chunk.framerate = framerate;
    decoder.onDataReceived(archiveBody(chunk));
    QVERIFY(decoder.clock()->isActive());
    QCOMPARE(decoder.clock()->interval(), interval);
    QCOMPARE(decoder.skipMode(), skipMode);
    QFETCH(int, kept);
    // The buffer keeps the corrected rate, not the one received: 1500 is stored as 25.
    QCOMPARE(decoder.buffer()->framerate, kept);
}

void TestVideoDecoder::clockReleasesThePicturesByItself()
{
    CVideoDecoder decoder;
    decoder.onStart();
    Recorder recorder(decoder);
    Chunk chunk;
    chunk.video = h264Frames(0, 5);
    chunk.speed = Video::X4;
    decoder.onDataReceived(archiveBody(chunk));
    // Taking in a chunk shows nothing; pictures come only with a tick.
    QVERIFY(recorder.pictures.isEmpty());
    // Runs the event loop until the list matches, which gives the timer its chance to fire. Five
    // pictures at 10 ms apart need about 50 ms, far below the macro's limit.
    QTRY_COMPARE(recorder.indices(), range(0, 5));
    // The clock keeps running on an empty buffer and shows nothing more.
    QVERIFY(decoder.clock()->isActive());
    // Three more ticks (each counted after the decoder handled it).
    QSignalSpy ticks(decoder.clock(), &QTimer::timeout);
    // Ticks come about every 10 ms, so the long limit matters only on a heavily loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);
    QCOMPARE(recorder.pictures.size(), 5);
}

// Driven tick by tick: every tick one picture, in order, with the chunk's
// start as its moment and no recording state.
void TestVideoDecoder::eachTickShowsOnePicture()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    Chunk chunk;
    chunk.video = h264Frames(0, 10);
    decoder.onDataReceived(archiveBody(chunk));
    QVERIFY(recorder.pictures.isEmpty());
    // The loop never returns to the event loop, so no timer can add ticks and the count after each
    // call is exact.
    for (int tick = 0; tick < 10; ++tick) {
        decoder.onTimeout();
        QCOMPARE(recorder.pictures.size(), tick + 1);
    }
    QCOMPARE(recorder.indices(), range(0, 10));
    for (const Shown &shown : qAsConst(recorder.pictures)) {
        QCOMPARE(shown.size, clipSize);
        QCOMPARE(shown.moment, chunkStart.time());
        QCOMPARE(shown.recording, (QVariantList{false, 0, false, 0}));
    }
    // An eleventh tick finds nothing left: no picture is repeated and the used-up chunk is gone
    // from the buffer.
    decoder.onTimeout();
    QCOMPARE(recorder.pictures.size(), 10);
    QVERIFY(decoder.buffer()->chunks.isEmpty());
}

void TestVideoDecoder::packetsWithoutPictureAreConsumedInTheSameTick()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    Chunk chunk;
    // Parameter sets and the key frame as packets of their own, then pictures.
    const QByteArrayList first = CVideoClip::nalUnits(m_h264.first().data).toList();
    // Two parameter sets and at least one picture unit; with fewer, the case under test would not
    // come up.
    QVERIFY(first.size() >= 3);
    chunk.video = first + h264Frames(1, 3);
    decoder.onDataReceived(archiveBody(chunk));
    decoder.onTimeout();
    QCOMPARE(recorder.indices(), QList<int>{0});
    // The one tick went through all units of the first frame and stopped at its picture, leaving
    // frames 1 and 2.
    QCOMPARE(decoder.buffer()->chunks.first().video.size(), 2);
    decoder.onTimeout();
    decoder.onTimeout();
    QCOMPARE(recorder.indices(), range(0, 3));
}

void TestVideoDecoder::skipRulesOfTheHighestSpeeds_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("chunks");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("soundBlocks");
    QTest::newRow("4x shows every picture") << 2 << 4 << range(0, 20) << 20;
    // Five frames a chunk, so the first pictures are 0, 5, 10, 15 and 20. Sound is silent at the
    // skipping speeds, even for a picture that is shown.
    QTest::newRow("8x: first picture of each chunk") << 3 << 5 << QList<int>{0, 5, 10, 15, 20} << 0;
    // Of ten chunks, numbers 0, 4 and 8 are used, each for its first picture: 0 * 5, 4 * 5 and 8 *
    // 5.
    QTest::newRow("16x: one chunk in four") << 4 << 10 << QList<int>{0, 20, 40} << 0;
}

// Chunks of five frames, each starting with a key frame; the indices of the
// pictures shown tell which chunks and packets were dropped.
void TestVideoDecoder::skipRulesOfTheHighestSpeeds()
{
    QFETCH(int, speed);
    QFETCH(int, chunks);
    QFETCH(QList<int>, shown);
    QFETCH(int, soundBlocks);
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    for (int i = 0; i < chunks; ++i) {
        Chunk chunk;
        // A start of its own for each chunk; equal starts would merge them into one and the rules
        // per chunk could not be seen.
        chunk.from = chunkStart.addSecs(i);
        chunk.video = h264Frames(5 * i, 5 * i + 5);
        chunk.sound = QByteArrayList{"pcm", "pcm", "pcm", "pcm", "pcm"};
        chunk.speed = speed;
        decoder.onDataReceived(archiveBody(chunk));
    }
    // One tick per packet is enough even when nothing is skipped, and one more runs after the last
    // picture.
    for (int tick = 0; tick < 5 * chunks + 1; ++tick)
        decoder.onTimeout();
    QCOMPARE(recorder.indices(), shown);
    QCOMPARE(recorder.soundParams.size(), soundBlocks);
    QVERIFY(decoder.buffer()->chunks.isEmpty());
    // Each picture carries the start of the chunk it came from.
    for (const Shown &picture : qAsConst(recorder.pictures))
        QCOMPARE(picture.moment, chunkStart.addSecs(picture.index / 5).time());
}

void TestVideoDecoder::islastDiscardsTheBuffer()
{
    CVideoDecoder decoder;
    decoder.onStart();
    Recorder recorder(decoder);
    Chunk chunk;
    chunk.video = h264Frames(0, 5);
    decoder.onDataReceived(archiveBody(chunk));
    // Shows frame 0 and leaves four packets waiting, so there is something to discard.
    decoder.onTimeout();
    QVERIFY(decoder.clock()->isActive());
    // The closing message carries five packets of its own, to show that these are not played
    // either.
    QVariantMap last{{"type", "archive"}, {"islast", true}, {"from", chunkStart.addSecs(1)},
                     {"video", frameList(h264Frames(5, 10))}, {"videotype", typeH264}, {"framerate", 25}};
    decoder.onDataReceived(bodyOf(last));
    // Neither frames 1 to 4 from the buffer nor 5 to 9 from the message appear; the end notice
    // follows the one picture shown.
    QCOMPARE(recorder.events, (QStringList{"v0", "c"}));
    QVERIFY(!decoder.clock()->isActive());
    QVERIFY(!decoder.buffer());
    QVERIFY(!decoder.packetDecoder());
    // A tick after the end has no buffer to work on and must stay without effect, with no second
    // end notice.
    decoder.onTimeout();
    QCOMPARE(recorder.events.size(), 2);
}

void TestVideoDecoder::islastShowsThePicturesHeldBack_data()
{
    QTest::addColumn<int>("speed");
    // All pictures expected by the end, not just the late ones. An empty list tells the test to
    // check only that the end adds none.
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("1x, every picture") << 0 << range(0, 40);
    QTest::newRow("4x, every picture") << int(Video::X4) << range(0, 40);
    // At 8x only a picture a chunk is shown: the end brings out none.
    QTest::newRow("8x, nothing more") << int(Video::X8) << QList<int>();
}

// A stream that reorders frames (B-frames), eight pictures a chunk: once the
// clock has fed every packet, the end of the archive brings out the last
// pictures too, each with the last chunk's moment, before the end notice.
void TestVideoDecoder::islastShowsThePicturesHeldBack()
{
    QFETCH(int, speed);
    QFETCH(QList<int>, shown);
    SClipSpec spec;
    QVERIFY(SClipSpec::fromVariant("h264-bframes", &spec));
    spec.width = clipSize.width();
    spec.height = clipSize.height();
    // Equal to the number of packets per chunk below, so key frames and chunks keep the same step.
    spec.keyInterval = 8;
    const QVector<SClipPacket> clip = CVideoClip::make(spec, 40);
    QCOMPARE(clip.size(), 40);

    CVideoDecoder decoder;
    Recorder recorder(decoder);
    for (int first = 0; first < clip.size(); first += 8) {
        Chunk chunk;
        // The chunks start at packets 0, 8, 16, 24 and 32, which gives starts 0 to 4 seconds after
        // chunkStart.
        chunk.from = chunkStart.addSecs(first / 8);
        chunk.video = packetData(clip.mid(first, 8));
        chunk.speed = speed;
        decoder.onDataReceived(archiveBody(chunk));
    }
    // Stops as soon as the buffer is used up; 40 packets need at most 40 ticks, so the limit of 60
    // only ends a run that makes no progress.
    for (int tick = 0; tick < 60 && !decoder.buffer()->chunks.isEmpty(); ++tick)
        decoder.onTimeout();
    QVERIFY(decoder.buffer()->chunks.isEmpty());
    // Reordering delays output: the decoder has taken all 40 packets but still keeps some pictures
    // back. Without this check the test could pass with nothing left to bring out.
    if (speed == 0)
        QVERIFY(recorder.pictures.size() < 40); // held back until the end
    const QStringList before = recorder.events;
    // The end needs neither a start nor packets; type and islast are enough.
    decoder.onDataReceived(bodyOf({ { "type", "archive" }, { "islast", true } }));
    QCOMPARE(recorder.events.last(), QStringLiteral("c"));
    QVERIFY(!decoder.packetDecoder());
    if (shown.isEmpty()) {
        // Compares with the events before the end, so the pictures already shown at 8x do not
        // matter.
        QCOMPARE(recorder.events, before + QStringList { "c" });
        return;
    }
    QCOMPARE(recorder.indices(), shown);
    QCOMPARE(recorder.pictures.last().moment, chunkStart.addSecs(4).time());
}

void TestVideoDecoder::chunkWithSameStartAppends()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    Chunk chunk;
    chunk.video = h264Frames(0, 4);
    decoder.onDataReceived(archiveBody(chunk));
    // Only the packets change; the start stays, and that makes this a continuation of the first
    // chunk.
    chunk.video = h264Frames(4, 8);
    decoder.onDataReceived(archiveBody(chunk));
    QCOMPARE(decoder.buffer()->chunks.size(), 1);
    QCOMPARE(decoder.buffer()->chunks.first().video.size(), 8);
    for (int tick = 0; tick < 8; ++tick)
        decoder.onTimeout();
    QCOMPARE(recorder.indices(), range(0, 8));
}

// Archive sound follows the pictures, one block per picture shown; blocks
// beyond the chunk's pictures are left unplayed; only A-law plays.
void TestVideoDecoder::oneSoundBlockPerPicture()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    Chunk chunk;
    chunk.video = h264Frames(0, 3);
    // Five blocks for three pictures, so d and e have no picture to go with.
    chunk.sound = QByteArrayList{"a", "b", "c", "d", "e"};
    decoder.onDataReceived(archiveBody(chunk));
    for (int tick = 0; tick < 5; ++tick)
        decoder.onTimeout();
    // Each block comes right after its picture. The fourth and fifth tick bring neither a picture
    // nor the blocks left over.
    QCOMPARE(recorder.events, (QStringList{"v0", "s:a", "v1", "s:b", "v2", "s:c"}));
    QCOMPARE(recorder.soundParams.first(), (QVariantMap{{"audiotype", typeG711A}}));

    CVideoDecoder muLaw;
    Recorder muLawRecorder(muLaw);
    // The same chunk with another sound type: the pictures still play, the sound is dropped.
    chunk.soundtype = 0;
    muLaw.onDataReceived(archiveBody(chunk));
    for (int tick = 0; tick < 3; ++tick)
        muLaw.onTimeout();
    QCOMPARE(muLawRecorder.events, (QStringList{"v0", "v1", "v2"}));
}

void TestVideoDecoder::chunkWithoutVideoIsIgnored()
{
    CVideoDecoder decoder;
    decoder.onStart();
    Recorder recorder(decoder);
    Chunk chunk;
    // Sound alone is not enough to create a buffer or start the clock.
    chunk.sound = QByteArrayList{"a", "b"};
    decoder.onDataReceived(archiveBody(chunk));
    QVERIFY(!decoder.buffer());
    QVERIFY(!decoder.clock()->isActive());
    decoder.onTimeout();
    QVERIFY(recorder.events.isEmpty());
}

void TestVideoDecoder::changedChunkKindReplacesBufferAndDecoder_data()
{
    QTest::addColumn<int>("framerate");
    QTest::addColumn<int>("dimention");
    QTest::addColumn<int>("videotype");
    QTest::addColumn<QList<int>>("shown");
    // Ten pictures mark the row where the buffer is kept; the test derives that from the length,
    // so the other rows must not have ten.
    QTest::newRow("same kind: kept") << 25 << 2 << typeH264 << QList<int>{0, 1, 2, 3, 4, 10, 11, 12, 13, 14};
    // Picture 0 was shown before the change; 1 to 4 were still waiting and go with the old buffer.
    QTest::newRow("frame rate") << 30 << 2 << typeH264 << QList<int>{0, 10, 11, 12, 13, 14};
    QTest::newRow("resolution class") << 25 << 3 << typeH264 << QList<int>{0, 10, 11, 12, 13, 14};
    // The second 0 is the first frame of the H.265 clip, whose numbering starts again.
    QTest::newRow("codec") << 25 << 2 << typeH265 << QList<int>{0, 0, 1, 2, 3, 4};
}

void TestVideoDecoder::changedChunkKindReplacesBufferAndDecoder()
{
    QFETCH(int, framerate);
    QFETCH(int, dimention);
    QFETCH(int, videotype);
    QFETCH(QList<int>, shown);
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    Chunk first;
    first.video = h264Frames(0, 5);
    decoder.onDataReceived(archiveBody(first));
    // One tick, so that a packet decoder exists and four packets are still waiting when the second
    // chunk arrives.
    decoder.onTimeout();
    // Kept for comparison only: after a replacement these may point to deleted objects and must
    // not be followed.
    const SBuffer *buffer = decoder.buffer();
    const CVideoCodec *codec = decoder.packetDecoder();

    Chunk second;
    second.from = chunkStart.addSecs(2);
    second.video = videotype == typeH265 ? packetData(m_hevc.mid(0, 5)) : h264Frames(10, 15);
    second.framerate = framerate;
    second.dimention = dimention;
    second.videotype = videotype;
    decoder.onDataReceived(archiveBody(second));
    const bool kept = shown.size() == 10;
    QCOMPARE(decoder.buffer()->chunks.size(), kept ? 2 : 1);
    QCOMPARE(decoder.buffer()->framerate, framerate);
    QCOMPARE(decoder.buffer()->dimention, dimention);
    QCOMPARE(decoder.buffer()->videotype, videotype);
    if (kept) {
        QCOMPARE(decoder.buffer(), buffer);
        QCOMPARE(decoder.packetDecoder(), codec);
    } else {
        // A new decoder may be given the address of the deleted one, so equal pointers alone do
        // not prove that it was kept. One without a context has not begun to decode and counts as
        // fresh.
        QVERIFY(decoder.packetDecoder() != codec || !decoder.packetDecoder()->hasContext());
    }
    // At most nine packets are waiting, four old and five new; the rest of the ticks run empty.
    for (int tick = 0; tick < 12; ++tick)
        decoder.onTimeout();
    QCOMPARE(recorder.indices(), shown);
}

void TestVideoDecoder::livePacketsDecodeAtOnce()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    for (int i = 0; i < 5; ++i) {
        // One entry of dimentions is a string on purpose: the list must still arrive as the
        // numbers 1, 2, 4.
        decoder.onDataReceived(bodyOf({{"type", "realtime"}, {"data", m_h264.at(i).data},
                                       {"frameType", typeH264}, {"dimention", 2}, {"writeFact", true},
                                       {"writeReason", 3}, {"writeState", true}, {"writeMode", 1},
                                       {"dimentions", QVariantList{1, "2", 4}}}));
        // The picture is there when the call returns, with no clock and no tick.
        QCOMPARE(recorder.pictures.size(), i + 1);
    }
    QCOMPARE(recorder.indices(), range(0, 5));
    // A live body has no start, so the moment is midnight.
    QCOMPARE(recorder.pictures.first().moment, QTime(0, 0));
    QCOMPARE(recorder.pictures.first().recording, (QVariantList{true, 3, true, 1}));
    QCOMPARE(recorder.dimentions.size(), 5);
    for (const QList<int> &list : qAsConst(recorder.dimentions))
        QCOMPARE(list, (QList<int>{1, 2, 4}));
    QVERIFY(!decoder.buffer());
}

// A new packet decoder has no state: the predicted pictures that follow give
// nothing until the next key frame (frame 5, with its parameter sets).
void TestVideoDecoder::liveDimentionChangeOrResetStartsNewDecoder()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    for (int i = 0; i < 3; ++i)
        decoder.onDataReceived(liveBody(m_h264.at(i).data, typeH264, 2));
    const CVideoCodec *codec = decoder.packetDecoder();
    // The new value replaces the decoder. Frames 3 and 4 depend on pictures it never saw and are
    // lost; 5 is a key frame, so 5 and 6 show.
    decoder.onDataReceived(liveBody(m_h264.at(3).data, typeH264, 3));
    QVERIFY(decoder.packetDecoder() != codec);
    decoder.onDataReceived(liveBody(m_h264.at(4).data, typeH264, 3));
    decoder.onDataReceived(liveBody(m_h264.at(5).data, typeH264, 3));
    decoder.onDataReceived(liveBody(m_h264.at(6).data, typeH264, 3));
    QCOMPARE(recorder.indices(), (QList<int>{0, 1, 2, 5, 6}));

    decoder.clear();
    QVERIFY(decoder.packetDecoder());   // the reset runs later, in the decoder's thread
    // Runs the reset that clear() only queued; until then the old decoder is still in place.
    QCoreApplication::processEvents();
    QVERIFY(!decoder.packetDecoder());
    // Frame 7 builds on pictures lost with the reset and gives nothing; 10 is the next key frame,
    // so only it is added.
    decoder.onDataReceived(liveBody(m_h264.at(7).data, typeH264, 3));
    decoder.onDataReceived(liveBody(m_h264.at(10).data, typeH264, 3));
    QCOMPARE(recorder.indices(), (QList<int>{0, 1, 2, 5, 6, 10}));
}

void TestVideoDecoder::liveSound()
{
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    decoder.onDataReceived(liveBody("alaw", typeG711A));
    QCOMPARE(recorder.events, QStringList{"s:alaw"});
    QCOMPARE(recorder.soundParams, QList<QVariantMap>{(QVariantMap{{"audiotype", typeG711A}})});
    // Sound passes through as it came and must not create a video decoder.
    QVERIFY(!decoder.packetDecoder());
}

void TestVideoDecoder::ignoredBodies_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("A-law, empty") << liveBody({}, typeG711A);
    QTest::newRow("mu-law") << liveBody("ulaw", 0);
    QTest::newRow("no frame type") << bodyOf({{"type", "realtime"}, {"data", "x"}});
    QTest::newRow("video, empty") << liveBody({}, typeH264);
    QTest::newRow("map") << bodyOf({{"type", "map"}, {"data", QByteArray(100, 1)}});
    QTest::newRow("preview") << bodyOf({{"type", "preview"}, {"channel", 3}, {"videotype", typeH264}});
    // Would be a playable A-law block if it had a type, so it shows that the type is required.
    QTest::newRow("no type") << bodyOf({{"data", "x"}, {"frameType", typeG711A}});
    // The length is given because the text begins with zero bytes and would otherwise count as
    // empty.
    QTest::newRow("not a map") << QByteArray("\x00\x00\x00\x05garbage", 12);
    QTest::newRow("empty") << QByteArray();
}

void TestVideoDecoder::ignoredBodies()
{
    QFETCH(QByteArray, body);
    CVideoDecoder decoder;
    Recorder recorder(decoder);
    decoder.onDataReceived(body);
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(!decoder.packetDecoder());
    QVERIFY(!decoder.buffer());
}

// The decoder goes with the next round of its thread's event loop, and its
// clock stops at once (under AddressSanitizer: nothing it owned leaks).
void TestVideoDecoder::deleteThisReleasesEverything()
{
    // QPointer turns null when the object is destroyed, which makes the moment of deletion visible
    // below.
    QPointer<CVideoDecoder> decoder = new CVideoDecoder;
    decoder->onStart();
    Chunk chunk;
    chunk.video = h264Frames(0, 5);
    decoder->onDataReceived(archiveBody(chunk));
    QPointer<QTimer> clock = decoder->clock();
    QVERIFY(clock->isActive());
    decoder->deleteThis();
    QVERIFY(!clock->isActive());
    QVERIFY(!decoder->buffer());
    // Clock and buffer are already dealt with, but the object itself must survive until the event
    // loop deletes it, so a caller may still be inside one of its methods.
    QVERIFY(decoder);
    // Asks for the deferred deletions by type, since without a running event loop processEvents
    // would leave them pending.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!decoder);
    QVERIFY(!clock);
}

// Needs only a core application: timers and queued calls work, and the pictures are checked as
// plain memory without a display.
QTEST_GUILESS_MAIN(TestVideoDecoder)
#include "tst_videodecoder.moc"
