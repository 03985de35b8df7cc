/*
 * Runs a video server peer and a bare client in one process and checks what arrives over the
 * connection. A test first describes a channel to the peer, then opens a tunnel and sends calls,
 * keeping the id each call returns. Frames come in while the test waits in the event loop; the
 * client stores them in order of arrival, and the tests pick out replies by call id. Pictures are
 * decoded back to the index drawn into them, which exposes lost, repeated or misplaced ones. The
 * peer is new for each run of a test, so its call log and streams start empty.
 */
#include "cclipreader.h"
#include "cconverter.h"
#include "crpcframe.h"
#include "crawrpcclient.h"
#include "crpcframereader.h"
#include "ctestpeer.h"
#include "testcertificates.h"
#include "videomessages.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QtTest>

namespace {

// In milliseconds, and an upper limit only: the waits end as soon as their condition holds.
const int replyTimeout = 30000;
const int channelId = 3;
const QDate day(2026, 12, 24);

// The days argument shifts the date from the fixed test day, for recordings that cross midnight or
// lie on other days.
QDateTime at(const QTime &time, int days = 0)
{
    return QDateTime(day.addDays(days), time);
}

// What the client read: the frame, when it came and its body as a map.
struct Received
{
    CRpcFrame frame;
    // Milliseconds on the client's own clock, so only times from the same client can be compared.
    qint64 at = 0;
    QVariantMap body;
};

// A client made of the codec and frame classes alone, on one tunnel.
class VideoClient : public CRawRpcClient
{
public:
    VideoClient()
    {
        // The clock has to run before the first frame is read, because elapsed() is undefined on a
        // timer that was not started.
        clock.start();
    }

    // One call can have many replies, as a play call does, so this returns a list in order of
    // arrival. It holds copies, and later frames do not show up in it: waiting code has to call
    // again.
    QList<Received> repliesTo(const QUuid &uid) const
    {
        QList<Received> result;
        for (const Received &item : received) {
            if (item.frame.uid == uid)
                result.append(item);
        }
        return result;
    }

    // The login, then the tunnel; the tunnel gets no reply.
    bool openTunnel(quint16 port)
    {
        if (!open(port))
            return false;
        // The tunnel call follows without waiting for the login reply.
        const QUuid login = call("login(login, password)", { { "login", "operator" }, { "password", "x" } });
        tunnel = call(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
        // The wait runs the event loop, which lets frameRead fill the list. An error frame also
        // ends the wait, so the kind is checked afterwards. A true result speaks for the login
        // only, not for the tunnel.
        return QTest::qWaitFor([&] { return !repliesTo(login).isEmpty(); }, replyTimeout)
            && repliesTo(login).first().frame.kind() == CRpcFrame::Reply;
    }

    QList<Received> received;
    QElapsedTimer clock;
    // Kept so that a test can check that the tunnel call itself stayed unanswered.
    QUuid tunnel;

protected:
    // Stamps the frame on arrival and parses its body once, so the tests can look up fields
    // directly.
    void frameRead(const CRpcFrame &frame) override
    {
        received.append({ frame, clock.elapsed(), CConverter::parseParams(frame.body) });
    }
};

QList<Received> ofFrameType(const QList<Received> &replies, QList<int> types)
{
    QList<Received> result;
    for (const Received &item : replies) {
        // The default of -1 keeps bodies without a frame type from being read as type 0. The tests
        // ask for 8 for sound and 96 or 98 for pictures.
        if (types.contains(item.body.value("frameType", -1).toInt()))
            result.append(item);
    }
    return result;
}

} // namespace

// Qt Test calls initTestCase once, and init and cleanup around every test function, separately for
// each data row.
class TestVideoPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void liveRepliesDecodeToFrameIndices_data();
    void liveRepliesDecodeToFrameIndices();
    void archivePlayback_data();
    void archivePlayback();
    void timelineMapMatchesRecordings();
    void previewFrameAtMoment();
    void silentCallsAndRefusals();
    void closedConnectionEndsItsStream();
    void readsTheScenarioChannels();

private:
    CPeerVideo::Channel channel(const QString &variant, bool nalPerPacket = false) const;

    // Set only between init and cleanup.
    CTestPeer *peer = nullptr;
};

void TestVideoPeer::initTestCase()
{
    // A failure here stops the whole run, since without certificates no test could start its peer.
    QVERIFY2(TestCertificates::available(), "the certificates of the peer_certs fixture are missing");
}

void TestVideoPeer::init()
{
    peer = new CTestPeer(this);
    // The identity is set before start, so that the first connection already meets the
    // certificate.
    QVERIFY(peer->setIdentity(TestCertificates::serverCertificate(), TestCertificates::serverKey()));
    QVERIFY(peer->start());
}

void TestVideoPeer::cleanup()
{
    // Deleting the peer drops its channels, streams and call log, so nothing reaches the next row.
    delete peer;
    peer = nullptr;
}

CPeerVideo::Channel TestVideoPeer::channel(const QString &variant, bool nalPerPacket) const
{
    CPeerVideo::Channel result;
    result.clip.nalPerPacket = nalPerPacket;
    SClipSpec::fromVariant(variant, &result.clip);
    // Two recordings with a gap from 10:00:10 to 10:00:20. The playback test crosses this gap and
    // the preview test asks for a moment inside it.
    result.recordings = { { at(QTime(10, 0)), at(QTime(10, 0, 10)), 1 }, { at(QTime(10, 0, 20)), at(QTime(10, 0, 22)), 1 } };
    return result;
}

void TestVideoPeer::liveRepliesDecodeToFrameIndices_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<bool>("nalPerPacket");
    QTest::newRow("h264-baseline") << "h264-baseline" << false;
    // The same clip, with each NAL unit in a packet of its own, so one picture may be spread over
    // several replies.
    QTest::newRow("h264-baseline, NAL units") << "h264-baseline" << true;
    QTest::newRow("h264-bframes") << "h264-bframes" << false;
    QTest::newRow("hevc-repeat") << "hevc-repeat" << false;
    QTest::newRow("hevc-once") << "hevc-once" << false;
}

void TestVideoPeer::liveRepliesDecodeToFrameIndices()
{
    QFETCH(QString, variant);
    QFETCH(bool, nalPerPacket);
    peer->video().setChannel(channelId, channel(variant, nalPerPacket));
    VideoClient client;
    QVERIFY(client.openTunnel(peer->serverPort()));
    const QUuid play = client.call(
        VideoMessages::playFunction, VideoMessages::playParams(CVideoPointer::createRealtime(1, channelId, 352)));

    // One sound block goes out with every picture: 50 of them are two seconds of stream.
    QTRY_VERIFY_WITH_TIMEOUT(ofFrameType(client.repliesTo(play), { 8 }).size() >= 50, replyTimeout);
    const QList<Received> replies = client.repliesTo(play);
    const QList<Received> sound = ofFrameType(replies, { 8 });
    // At 25 pictures a second, blocks 0 and 49 lie 49 * 40 = 1960 ms apart. The limit of 1800
    // allows for a first block that arrives late, yet fails a stream sent without pacing.
    QVERIFY2(sound[49].at - sound[0].at >= 1800,
        qPrintable(QString("50 pictures in %1 ms").arg(sound[49].at - sound[0].at)));
    for (const Received &item : replies) {
        QCOMPARE(item.frame.kind(), CRpcFrame::Reply);
        QCOMPARE(item.body.value("type").toString(), QString("realtime"));
        QCOMPARE(item.body.value("dimention").toInt(), 1);
        QVERIFY(item.body.contains("writeFact") && item.body.contains("writeMode"));
    }
    QCOMPARE(sound.first().body.value("data").toByteArray().size(), 320); // 40 ms of A-law at 8000 Hz

    const QList<Received> video = ofFrameType(replies, { 96, 98 });
    const int payloadType = video.first().body.value("frameType").toInt();
    // The payload type depends on the codec: 98 for the hevc variants and 96 for the h264 ones.
    QCOMPARE(payloadType, variant.startsWith("hevc") ? 98 : 96);
    QCOMPARE(video.first().body.value("dimentions").toList(), (QVariantList { 1, 2, 3, 4 }));
    // One reader takes the whole stream, because later pictures are coded relative to earlier
    // ones.
    CClipReader reader(payloadType);
    QVector<int> indices;
    for (const Received &item : video)
        indices += reader.decode(item.body.value("data").toByteArray());
    // The decoder may hold pictures back for reordering, so the last ones come out only on flush.
    indices += reader.flush();
    QVERIFY(indices.size() >= 45);
    // Index i at position i means that the stream starts at picture 0 and has no gaps, repeats or
    // swaps.
    for (int i = 0; i < indices.size(); ++i)
        QCOMPARE(indices[i], i);
    // Width 352 was requested, and it matches size class 1 in the replies.
    QCOMPARE(reader.width(), 352);
    QCOMPARE(reader.height(), 288);
    QVERIFY(client.repliesTo(client.tunnel).isEmpty());
}

void TestVideoPeer::archivePlayback_data()
{
    QTest::addColumn<int>("speed");
    QTest::addColumn<bool>("flooding");
    QTest::addColumn<bool>("exporting");
    QTest::addColumn<int>("leastSpan"); // ms from the first chunk to the last reply, three intervals later
    QTest::addColumn<QList<QTime>>("chunks");
    // The request runs from 10:00:08 to 10:00:21. The first recording gives seconds 8 and 9, the
    // gap gives nothing, and the second gives second 20; the end itself is excluded.
    const QList<QTime> asked { QTime(10, 0, 8), QTime(10, 0, 9), QTime(10, 0, 20) };
    // Paced: a chunk of one second every 1000 / 2^speed ms.
    QTest::newRow("paced at speed 2") << 2 << false << false << 650 << asked;
    // 1000 / 16 is 62.5 ms a chunk, so three intervals make 187.5 ms, and 140 leaves some slack.
    // At speed 2 the interval is 250 ms, giving 750 against a limit of 650.
    QTest::newRow("paced at speed 4") << 4 << false << false << 140 << asked;
    QTest::newRow("flooding") << 2 << true << false << 0 << asked;
    // Export asks 60 s past the end, which takes in the rest of the recording.
    QList<QTime> exported = asked;
    // The end moves to 10:01:21, but the recording stops at 10:00:22, so only one more chunk is
    // added.
    exported.append(QTime(10, 0, 21));
    QTest::newRow("export") << 0 << false << true << 0 << exported;
}

void TestVideoPeer::archivePlayback()
{
    QFETCH(int, speed);
    QFETCH(bool, flooding);
    QFETCH(bool, exporting);
    QFETCH(int, leastSpan);
    QFETCH(QList<QTime>, chunks);
    peer->video().setChannel(channelId, channel("h264-baseline"));
    peer->video().setArchiveRate(flooding ? CPeerVideo::Flooding : CPeerVideo::Paced);
    VideoClient client;
    QVERIFY(client.openTunnel(peer->serverPort()));
    const QDateTime from = at(QTime(10, 0, 8));
    const QDateTime to = at(QTime(10, 0, 21));
    CVideoPointer key = CVideoPointer::createArchive(1, channelId, from, to, 352);
    // The speed is part of the key and must be set before playParams reads it below.
    key.setSpeed(Video::Speed(speed));
    // Measured from the request: a late first reply on a busy machine must
    // not shorten the span the pacing gives.
    const qint64 askedAt = client.clock.elapsed();
    const QUuid play = client.call(VideoMessages::playFunction,
        exporting ? VideoMessages::exportParams(channelId, from, to) : VideoMessages::playParams(key));

    // One reply comes for each chunk, and one more closes the playback.
    QTRY_VERIFY_WITH_TIMEOUT(client.repliesTo(play).size() == chunks.size() + 1, replyTimeout);
    const QList<Received> replies = client.repliesTo(play);
    QCOMPARE(replies.last().body.value("type").toString(), QString("archive"));
    // Only the closing reply has islast set; the loop below checks that the chunks do not.
    QVERIFY(replies.last().body.value("islast").toBool());
    QVERIFY2(replies.last().at - askedAt >= leastSpan,
        qPrintable(QString("the replies took %1 ms").arg(replies.last().at - askedAt)));
    // Runs over the chunks alone, which leaves the closing reply out of the checks on pictures and
    // sound.
    for (int i = 0; i < chunks.size(); ++i) {
        const QVariantMap body = replies[i].body;
        QCOMPARE(body.value("type").toString(), QString("archive"));
        QCOMPARE(body.value("islast").toBool(), false);
        // Chunks are labelled with their own start, so the one after the gap says 10:00:20 and not
        // 10:00:10.
        QCOMPARE(body.value("from").toDateTime(), at(chunks[i]));
        QCOMPARE(body.value("framerate").toInt(), 25);
        QCOMPARE(body.value("speed").toInt(), exporting ? 0 : speed);
        QCOMPARE(body.value("videotype").toInt(), 96);
        QCOMPARE(body.value("soundtype").toInt(), 8);
        // Export asks for 8K; the channel's best class is Full HD.
        QCOMPARE(body.value("dimention").toInt(), exporting ? 4 : 1);
        const QList<QByteArray> sound = VideoMessages::splitFrames(body.value("sound").toByteArray());
        // 25 blocks of 40 ms fill the second that the chunk covers.
        QCOMPARE(sound.size(), 25);
        QCOMPARE(sound.first().size(), 320);

        // Every picture names its second of the day and its place in it.
        CClipReader reader(96);
        // The reader is new for each chunk, so this also proves that a chunk can be decoded
        // without the ones before it.
        QVector<int> indices;
        for (const QByteArray &packet : VideoMessages::splitFrames(body.value("video").toByteArray()))
            indices += reader.decode(packet);
        indices += reader.flush();
        QVector<int> expected(25);
        // The first index is the second of the day times 25: for 10:00:08 that is 36008 * 25 =
        // 900200, and the chunk runs to 900224.
        std::iota(expected.begin(), expected.end(), chunks[i].msecsSinceStartOfDay() / 1000 * 25);
        QCOMPARE(indices, expected);
        QCOMPARE(reader.width(), exporting ? 1920 : 352);
    }
    // Confirms on the server side that the export flag arrived as sent.
    QCOMPARE(peer->video().calls().last().params.value("export").toBool(), exporting);
}

void TestVideoPeer::timelineMapMatchesRecordings()
{
    CPeerVideo::Channel recorded = channel("h264-baseline");
    // The second and third recordings overlap, which tests that flags are combined: 12:10:00 to
    // 12:10:06 must show 0x1 | 0x5 = 0x5.
    recorded.recordings = {
        { at(QTime(0, 0)), at(QTime(0, 0, 5)), 1 },
        { at(QTime(12, 0)), at(QTime(12, 30)), 1 },
        { at(QTime(12, 10)), at(QTime(12, 10, 7)), 0x5 }, // archive and events of the second kind
        { at(QTime(23, 59, 51)), at(QTime(0, 0, 10), 1), 0x9 }, // into the next day
        { at(QTime(8, 0), -3), at(QTime(9, 0), -3), 1 }, // three days before
    };
    peer->video().setChannel(channelId, recorded);
    VideoClient client;
    QVERIFY(client.openTunnel(peer->serverPort()));
    const QUuid map = client.call(
        VideoMessages::timelineFunction, VideoMessages::timelineParams(Video::Archive, channelId, day));
    QTRY_COMPARE_WITH_TIMEOUT(client.repliesTo(map).size(), 1, replyTimeout);
    const QVariantMap body = client.repliesTo(map).first().body;
    QCOMPARE(body.value("type").toString(), QString("map"));

    const QByteArray data = body.value("data").toByteArray();
    QCOMPARE(data.size(), 4 + 43200);
    QCOMPARE(data.left(4).toHex(), QByteArray("0000a8c0")); // the count 43200
    const QByteArray bitmap = data.mid(4);
    // Works out each second from the recordings on its own, then compares it with the four bits in
    // the map.
    for (int second = 0; second < 86400; ++second) {
        const QDateTime moment = at(QTime(0, 0)).addSecs(second);
        int flags = 0;
        for (const CPeerVideo::Segment &segment : recorded.recordings) {
            // The start is included and the end is not, so a recording up to 00:00:05 covers
            // seconds 0 to 4.
            if (segment.from <= moment && moment < segment.to)
                flags |= segment.flags;
        }
        // Second 43800, which is 12:10:00, is even and sits in the low half of byte 21900; 43801
        // is in the high half.
        const int nibble = (uchar(bitmap[second / 2]) >> (4 * (second % 2))) & 0xf;
        if (nibble != flags)
            QFAIL(qPrintable(QString("second %1: %2 instead of %3").arg(second).arg(nibble).arg(flags)));
    }
    // The client's reader sees the same day.
    const Video::TimelineDay timeline = VideoMessages::timeline(data);
    QCOMPARE(int(timeline[4].flags[0]), 1);
    QCOMPARE(int(timeline[5].flags[0]), 0);
    // 12:10:06 is the last second of the seven marked 0x5, and flag 2 is its bit of value 4.
    QCOMPARE(int(timeline[12 * 3600 + 600 + 6].flags[2]), 1);
    QCOMPARE(int(timeline[86399].flags[3]), 1);
    // The next day is listed because the last recording runs ten seconds past midnight. The list
    // is in ascending order, although the recording from three days before was added last.
    QCOMPARE(VideoMessages::days(body.value("days").toByteArray()),
        (QList<QDate> { day.addDays(-3), day, day.addDays(1) }));
}

void TestVideoPeer::previewFrameAtMoment()
{
    peer->video().setChannel(channelId, channel("hevc-once"));
    VideoClient client;
    QVERIFY(client.openTunnel(peer->serverPort()));
    const QDateTime inside = at(QTime(10, 0, 1, 520));
    // Falls between the two recordings, so there is no picture to show.
    const QDateTime outside = at(QTime(10, 0, 15));
    const QUuid first = client.call(VideoMessages::previewFunction, VideoMessages::previewParams(channelId, inside));
    const QUuid second = client.call(VideoMessages::previewFunction, VideoMessages::previewParams(channelId, outside));
    // Waiting for the second reply is enough, as replies go out in call order and the first is
    // then already in.
    QTRY_COMPARE_WITH_TIMEOUT(client.repliesTo(second).size(), 1, replyTimeout);

    const QVariantMap body = client.repliesTo(first).first().body;
    QCOMPARE(body.value("type").toString(), QString("preview"));
    QCOMPARE(body.value("channel").toInt(), channelId);
    QCOMPARE(body.value("videotype").toInt(), 98);
    QCOMPARE(body.value("moment").toDateTime(), inside);
    CClipReader reader(98);
    QVector<int> indices;
    for (const QByteArray &packet : VideoMessages::previewPackets(body.value("video").toByteArray()))
        indices += reader.decode(packet);
    // With a single picture there is no later one to push it out of the decoder, so the flush
    // matters here.
    indices += reader.flush();
    QCOMPARE(indices, QVector<int> { (10 * 3600 + 1) * 25 + 13 }); // 520 ms is picture 13 of its second

    const QVariantMap empty = client.repliesTo(second).first().body;
    QCOMPARE(empty.value("moment").toDateTime(), outside);
    // A moment without a recording still gets a normal reply that names the moment, just without a
    // picture.
    QVERIFY(!empty.contains("video"));
}

void TestVideoPeer::silentCallsAndRefusals()
{
    peer->video().setChannel(channelId, channel("h264-baseline"));
    VideoClient client;
    // Only the connection is opened, so that a video call can be made before any tunnel exists.
    QVERIFY(client.open(peer->serverPort()));
    // The order of these calls is part of the test: this one must come before the tunnel call to
    // be refused, though its channel exists.
    const QUuid early = client.call(VideoMessages::previewFunction, VideoMessages::previewParams(channelId, at(QTime(10, 0))));
    // Refused because of the section name; the correct call after it still works on the same
    // connection.
    const QUuid wrong = client.call(VideoMessages::tunnelFunction, { { "section", "Persons" }, { "module", "VideoServer" } });
    const QUuid tunnel = client.call(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    const QUuid ping = client.call("ping()");
    const QUuid record = client.call(VideoMessages::recordFunction, VideoMessages::recordParams(true, channelId));
    // Sent last on purpose: channel 99 does not exist, so it is sure to get a reply, and that
    // reply marks the end of the wait.
    const QUuid unknown = client.call(VideoMessages::previewFunction, VideoMessages::previewParams(99, at(QTime(10, 0))));
    // Replies go out in call order: once the last is in, the silent ones had their turn.
    QTRY_COMPARE_WITH_TIMEOUT(client.repliesTo(unknown).size(), 1, replyTimeout);
    QCOMPARE(client.repliesTo(unknown).first().frame.kind(), CRpcFrame::Error);
    QCOMPARE(client.repliesTo(early).first().frame.kind(), CRpcFrame::Error);
    QCOMPARE(client.repliesTo(wrong).first().frame.kind(), CRpcFrame::Error);
    QVERIFY(client.repliesTo(tunnel).isEmpty());
    QVERIFY(client.repliesTo(ping).isEmpty());
    QVERIFY(client.repliesTo(record).isEmpty());
    // The record call gave no reply, so its effect is read from the peer's channel.
    QVERIFY(peer->video().channel(channelId).writeState);

    // Recording by hand shows in the live replies.
    const QUuid play = client.call(
        VideoMessages::playFunction, VideoMessages::playParams(CVideoPointer::createRealtime(1, channelId, 352)));
    QTRY_VERIFY_WITH_TIMEOUT(!client.repliesTo(play).isEmpty(), replyTimeout);
    QVERIFY(client.repliesTo(play).first().body.value("writeState").toBool());
    QVERIFY(client.repliesTo(play).first().body.value("writeFact").toBool());

    // The call log keeps the video calls of the connection in order, without the keep-alive.
    QStringList functions;
    for (const CPeerVideo::Call &call : peer->video().calls(peer->connections().first()))
        functions << call.function;
    // Refused calls are logged too: the early preview, the wrong section and the preview of
    // channel 99 all appear. The ping is missing.
    QCOMPARE(functions, (QStringList { "collectPreview", "createTunnel(section, module)",
                            "createTunnel(section, module)", "manageRecord", "collectPreview", "playVideo" }));
    // Index 3 is the manageRecord call in the list above.
    QCOMPARE(peer->video().calls().at(3).params.value("write").toBool(), true);

    // Asked to, the module answers the silent calls.
    peer->video().setAnswerSilentCalls(true);
    const QUuid answered = client.call(VideoMessages::tunnelFunction, VideoMessages::tunnelParams());
    QTRY_COMPARE_WITH_TIMEOUT(client.repliesTo(answered).size(), 1, replyTimeout);
    QCOMPARE(client.repliesTo(answered).first().frame.kind(), CRpcFrame::Reply);
}

void TestVideoPeer::closedConnectionEndsItsStream()
{
    peer->video().setChannel(channelId, channel("h264-baseline"));
    // Created on the heap so that the test can end the connection halfway by deleting the client.
    auto *client = new VideoClient;
    QVERIFY(client->openTunnel(peer->serverPort()));
    // The number is taken while the client is connected, because it is needed again after the
    // client is gone.
    const int connection = peer->connections().first();
    const QUuid play = client->call(
        VideoMessages::playFunction, VideoMessages::playParams(CVideoPointer::createRealtime(1, channelId, 352)));
    QTRY_VERIFY_WITH_TIMEOUT(!client->repliesTo(play).isEmpty(), replyTimeout);
    QCOMPARE(peer->video().streams(), 1);
    QVERIFY(peer->video().isTunnel(connection));
    delete client;
    // The peer learns of the closed connection through the event loop, so the count is polled and
    // not read once.
    QTRY_COMPARE_WITH_TIMEOUT(peer->video().streams(), 0, replyTimeout);
    QVERIFY(!peer->video().isTunnel(connection));
}

void TestVideoPeer::readsTheScenarioChannels()
{
    // A separate object that is never connected: only the loading of a scenario is tested.
    CPeerVideo video;
    QString error;
    QVERIFY2(video.load(qEnvironmentVariable("TESSARIN_SOURCE_DIR") + "/tests/peer/example-scenario.json", &error),
        qPrintable(error));
    QCOMPARE(int(video.channel(1).clip.codec), 96);
    QCOMPARE(video.channel(1).recordings.size(), 3);
    // The file's recordings are placed on the current date, not on the fixed test day.
    QCOMPARE(video.channel(1).recordings.first().from, QDateTime(QDate::currentDate(), QTime(8, 0)));
    QCOMPARE(int(video.channel(2).clip.codec), 98);
    const QList<int> offered = video.channel(2).dimentions;
    QCOMPARE(offered.size(), 2);
    QCOMPARE(offered.first(), 1);
    QCOMPARE(offered.last(), 2);
    QCOMPARE(video.channel(2).writeMode, 1);
    // An unknown variant makes the load fail, and the error must name it so that a wrong scenario
    // can be corrected.
    QVERIFY(!video.loadJson(R"({"video": {"channels": [{"id": 4, "variant": "mpeg2"}]}})", &error));
    QVERIFY(error.contains("mpeg2"));
}

QTEST_GUILESS_MAIN(TestVideoPeer)
#include "tst_videopeer.moc"
