#include "clipbarcode.h"
#include "clipreference.h"
#include "clipsizeclaim.h"
#include "cvideoclip.h"
#include "cvideocodec.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int typeH264 = SClipSpec::H264;
constexpr int typeH265 = SClipSpec::H265;

SClipSpec clipSpec(const QString &variant, int width = 352, int height = 288, bool nalPerPacket = false)
{
    SClipSpec spec;
    spec.width = width;
    spec.height = height;
    spec.keyInterval = 10;
    spec.nalPerPacket = nalPerPacket;
    if (!SClipSpec::fromVariant(variant, &spec))
        qWarning() << "no clip variant" << variant;
    return spec;
}

QVector<SClipPacket> makeClip(const SClipSpec &spec, int count)
{
    QString error;
    const QVector<SClipPacket> packets = CVideoClip::make(spec, count, 0, &error);
    if (packets.isEmpty())
        qWarning().noquote() << "clip:" << error;
    return packets;
}

// The bytes a view reads of a picture: exactly width x height x 3/2 (under
// AddressSanitizer a shorter buffer fails here).
QByteArray viewBytes(const CVideoCodec::Frame *frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame->data), frame->width * frame->height * 3 / 2);
}

// Decodes packets in order; returns the pictures' view bytes (a picture of
// another size than the clip's then differs from every reference picture).
QByteArrayList decodeAll(CVideoCodec &codec, int type, const QVector<QByteArray> &packets)
{
    QByteArrayList pictures;
    for (const QByteArray &packet : packets) {
        QVector<CVideoCodec::Frame *> frames;
        const bool decoded = codec.decode(type, packet, frames);
        if (decoded != !frames.isEmpty())
            qWarning() << "decode() result disagrees with its pictures";
        for (CVideoCodec::Frame *frame : qAsConst(frames)) {
            pictures.append(viewBytes(frame));
            CVideoCodec::Frame::release(frame);
        }
    }
    return pictures;
}

QVector<QByteArray> packetData(const QVector<SClipPacket> &packets)
{
    QVector<QByteArray> data;
    for (const SClipPacket &packet : packets)
        data.append(packet.data);
    return data;
}

int nalType(const QByteArray &nal, int type)
{
    const int at = nal.startsWith(QByteArray("\0\0\0\1", 4)) ? 4 : 3;
    const auto header = static_cast<unsigned char>(nal.at(at));
    return type == typeH264 ? (header & 0x1f) : ((header >> 1) & 0x3f);
}

bool isParameterSetOrInfo(const QByteArray &nal, int type)
{
    const int nal_type = nalType(nal, type);
    return type == typeH264 ? (nal_type >= 6 && nal_type <= 9) : (nal_type >= 32 && nal_type <= 40);
}

// The first access unit of a baseline clip with its parameter set claiming
// another picture size.
QByteArray keyFrameClaiming(const QVector<SClipPacket> &packets, int widthMbs, int heightMbs)
{
    QByteArray unit;
    for (const QByteArray &nal : CVideoClip::nalUnits(packets.value(0).data))
        unit += nalType(nal, typeH264) == 7 ? ClipSizeClaim::h264Sps(nal, widthMbs, heightMbs) : nal;
    return unit;
}

// Index of the first picture that differs from the reference, or -1.
int firstMismatch(const QByteArrayList &pictures, const QByteArrayList &reference)
{
    for (int i = 0; i < pictures.size(); ++i)
        if (i >= reference.size() || pictures.at(i) != reference.at(i))
            return i;
    return -1;
}

} // namespace

class TestVideoCodec : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void parameterSetsAloneDecodeNothing_data();
    void parameterSetsAloneDecodeNothing();
    void accessUnitsMatchTheReference_data();
    void accessUnitsMatchTheReference();
    void payloadTypeChangeRebuildsContext();
    void unknownTypeFailsWithoutContext_data();
    void unknownTypeFailsWithoutContext();
    void emptyPacketFails();
    void rejectedPacketLeavesContextUsable();
    void tenBitHevcIsConvertedTo8Bit();
    void picturesAboveTheLargestClassAreRefused_data();
    void picturesAboveTheLargestClassAreRefused();
    void drainHandsOutTheHeldBackPictures();
    void slicesOneNalPerPacket_data();
    void slicesOneNalPerPacket();
    void libavcodecLogGoesToVideoCategory();

private:
    QTemporaryDir m_dir;
};

void TestVideoCodec::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestVideoCodec::parameterSetsAloneDecodeNothing_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<int>("parameterSets");
    QTest::newRow("H.264 SPS, PPS") << "h264-baseline" << 2;
    QTest::newRow("HEVC VPS, SPS, PPS") << "hevc-repeat" << 3;
}

// Parameter sets fed as packets of their own give no picture; the key frame
// that follows gives exactly one, of the clip's size and index 0.
void TestVideoCodec::parameterSetsAloneDecodeNothing()
{
    QFETCH(QString, variant);
    QFETCH(int, parameterSets);
    const SClipSpec spec = clipSpec(variant, 352, 288, true);
    const QVector<SClipPacket> packets = makeClip(spec, 3);
    QVERIFY(packets.size() > parameterSets);
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, packets);
    QCOMPARE(reference.size(), 3);

    const int type = spec.codec;
    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    int at = 0;
    for (; at < packets.size() && isParameterSetOrInfo(packets.at(at).data, type); ++at) {
        QVERIFY(!decoder.decode(type, packets.at(at).data, frames));
        QVERIFY(frames.isEmpty());
    }
    QVERIFY(at >= parameterSets);
    QVERIFY(decoder.decode(type, packets.at(at).data, frames));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first()->width, spec.width);
    QCOMPARE(frames.first()->height, spec.height);
    QCOMPARE(ClipBarcode::read(frames.first()->data, spec.width, spec.height, spec.width), 0);
    QCOMPARE(viewBytes(frames.first()), reference.first());
    CVideoCodec::Frame::release(frames.first());
}

void TestVideoCodec::accessUnitsMatchTheReference_data()
{
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QSize>("size");
    QTest::newRow("H.264 baseline-like CIF") << "h264-baseline" << QSize(352, 288);
    QTest::newRow("H.264 baseline-like 426x240") << "h264-baseline" << QSize(426, 240);
    QTest::newRow("H.264 four slices") << "h264-slices" << QSize(352, 288);
    QTest::newRow("H.264 delimiters") << "h264-aud" << QSize(352, 288);
    QTest::newRow("H.264 B-frames") << "h264-bframes" << QSize(426, 240);
    QTest::newRow("H.264 size not a multiple of 16") << "h264-baseline" << QSize(178, 146);
    QTest::newRow("HEVC repeated headers") << "hevc-repeat" << QSize(352, 288);
    QTest::newRow("HEVC headers once 426x240") << "hevc-once" << QSize(426, 240);
}

// One access unit per packet: every picture equals the ffmpeg command's own
// decoding of the clip, so none is torn, shifted or cut.
void TestVideoCodec::accessUnitsMatchTheReference()
{
    QFETCH(QString, variant);
    QFETCH(QSize, size);
    const int count = 12;
    const SClipSpec spec = clipSpec(variant, size.width(), size.height());
    const QVector<SClipPacket> packets = makeClip(spec, count);
    QVERIFY(!packets.isEmpty());
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, packets);
    QCOMPARE(reference.size(), count);

    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, spec.codec, packetData(packets));
    // B-frames keep the last pictures inside the decoder until more input.
    QVERIFY2(pictures.size() >= count - 2, qPrintable(QString::number(pictures.size())));
    QCOMPARE(firstMismatch(pictures, reference), -1);
}

// A packet of another payload type rebuilds the context: the HEVC packets
// after H.264 ones decode, and H.264 again after them.
void TestVideoCodec::payloadTypeChangeRebuildsContext()
{
    const SClipSpec h264 = clipSpec("h264-baseline");
    const SClipSpec hevc = clipSpec("hevc-repeat", 426, 240);
    const QVector<SClipPacket> h264Packets = makeClip(h264, 2);
    const QVector<SClipPacket> hevcPackets = makeClip(hevc, 2);
    const QByteArrayList h264Reference = ClipReference::decode(m_dir.path(), h264, h264Packets);
    const QByteArrayList hevcReference = ClipReference::decode(m_dir.path(), hevc, hevcPackets);
    CVideoCodec decoder;
    QCOMPARE(decodeAll(decoder, typeH264, packetData(h264Packets)), h264Reference);
    QCOMPARE(decoder.type(), typeH264);
    QCOMPARE(decodeAll(decoder, typeH265, packetData(hevcPackets)), hevcReference);
    QCOMPARE(decoder.type(), typeH265);
    QCOMPARE(decodeAll(decoder, typeH264, packetData(h264Packets)), h264Reference);
}

void TestVideoCodec::unknownTypeFailsWithoutContext_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("G.711 A-law") << 8;
    QTest::newRow("G.711 mu-law") << 0;
    QTest::newRow("none") << -1;
    QTest::newRow("97") << 97;
}

void TestVideoCodec::unknownTypeFailsWithoutContext()
{
    QFETCH(int, type);
    const QVector<SClipPacket> packets = makeClip(clipSpec("h264-baseline", 176, 144), 1);
    QVERIFY(!packets.isEmpty());
    CVideoCodec decoder;
    decoder.createContext(typeH264);
    QVERIFY(decoder.hasContext());
    QVector<CVideoCodec::Frame *> frames;
    QVERIFY(!decoder.decode(type, packets.first().data, frames));
    QVERIFY(frames.isEmpty());
    QVERIFY(!decoder.hasContext());
    QCOMPARE(decoder.type(), type);
}

// An empty packet of the current type fails and leaves the context's state
// alone: the stream goes on decoding where it was. One of another type
// still rebuilds the context first.
void TestVideoCodec::emptyPacketFails()
{
    const SClipSpec spec = clipSpec("h264-baseline", 176, 144);
    const QVector<SClipPacket> clip = makeClip(spec, 4);
    const QVector<QByteArray> packets = packetData(clip);
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, clip);
    QCOMPARE(reference.size(), 4);
    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    QVERIFY(!decoder.decode(typeH264, QByteArray(), frames));
    QVERIFY(decoder.hasContext());   // built for the type, then the empty packet fails

    QByteArrayList pictures = decodeAll(decoder, typeH264, packets.mid(0, 2));
    QVERIFY(!decoder.decode(typeH264, QByteArray(), frames));
    QVERIFY(frames.isEmpty());
    // Predicted pictures decode only on the state of the ones before them.
    pictures += decodeAll(decoder, typeH264, packets.mid(2));
    QCOMPARE(pictures, reference);

    QVERIFY(!decoder.decode(typeH265, QByteArray(), frames));
    QCOMPARE(decoder.type(), typeH265);
    QVERIFY(decoder.hasContext());
}

void TestVideoCodec::rejectedPacketLeavesContextUsable()
{
    const SClipSpec spec = clipSpec("hevc-repeat", 176, 144);
    const QVector<SClipPacket> packets = makeClip(spec, 3);
    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    QByteArray garbage(3000, '\xff');
    garbage.prepend(QByteArray("\0\0\1\x26\x01", 5));   // an IDR slice header of nonsense
    QVERIFY(!decoder.decode(typeH265, garbage, frames));
    QVERIFY(frames.isEmpty());
    QCOMPARE(decodeAll(decoder, typeH265, packetData(packets)), ClipReference::decode(m_dir.path(), spec, packets));
}

// 10-bit HEVC comes out as 8-bit 4:2:0 of width x height x 3/2 bytes, each
// sample the high 8 bits of the decoded one: within two steps of the ffmpeg
// command's own conversion, never past the buffer.
void TestVideoCodec::tenBitHevcIsConvertedTo8Bit()
{
    SClipSpec spec;
    spec.codec = SClipSpec::H265;
    spec.width = 426;
    spec.height = 240;
    const QVector<QByteArray> nals = ClipReference::ffmpegHevc(m_dir.path(), spec.width, spec.height, 3,
                                                                 "yuv420p10le", "bframes=0");
    QVERIFY(!nals.isEmpty());
    QVector<SClipPacket> whole(1);
    for (const QByteArray &nal : nals)
        whole.first().data += nal;
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, whole);
    QCOMPARE(reference.size(), 3);
    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, typeH265, nals);
    QCOMPARE(pictures.size(), 3);
    for (int i = 0; i < pictures.size(); ++i) {
        int worst = 0;
        for (int at = 0; at < pictures.at(i).size(); ++at)
            worst = qMax(worst, qAbs(int(uchar(pictures.at(i).at(at))) - int(uchar(reference.at(i).at(at)))));
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("picture %1 differs by %2").arg(i).arg(worst)));
    }
}

// Slice clips with one NAL unit per packet. libavcodec takes every packet
// for a whole picture: the H.264 decoder gives one picture per slice with the
// other slices concealed, the HEVC decoder keeps the first slice of each
// picture and rejects the rest. Pictures of the right size either way, but
// torn; what each gives is printed for the record.
void TestVideoCodec::picturesAboveTheLargestClassAreRefused_data()
{
    QTest::addColumn<QSize>("macroblocks");
    QTest::addColumn<bool>("shown");
    QTest::newRow("clip's own size") << QSize(22, 18) << true;
    QTest::newRow("8K UHD, 7680 x 4320") << QSize(480, 270) << true;
    QTest::newRow("8K, 8192 x 4320") << QSize(512, 270) << true;
    QTest::newRow("8208 x 4320") << QSize(513, 270) << false;
    QTest::newRow("4320 x 8208") << QSize(270, 513) << false;
    QTest::newRow("16000 x 16000") << QSize(1000, 1000) << false;
}

// A key frame whose parameter set claims a picture size: up to the 8K class
// a picture of that size comes out, above it none (and the stream after it
// still decodes).
void TestVideoCodec::picturesAboveTheLargestClassAreRefused()
{
    QFETCH(QSize, macroblocks);
    QFETCH(bool, shown);
    const SClipSpec spec = clipSpec("h264-baseline");
    const QVector<SClipPacket> packets = makeClip(spec, 2);
    const QByteArray claiming = keyFrameClaiming(packets, macroblocks.width(), macroblocks.height());
    QVERIFY(!claiming.isEmpty());
    // The rewrite of the clip's own size gives its parameter set back unchanged.
    QCOMPARE(claiming == packets.first().data, macroblocks == QSize(22, 18));

    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    for (int repeat = 0; repeat < 3; ++repeat) {
        QCOMPARE(decoder.decode(typeH264, claiming, frames), shown);
        QCOMPARE(frames.size(), shown ? 1 : 0);
        for (CVideoCodec::Frame *frame : qAsConst(frames)) {
            QCOMPARE(QSize(frame->width, frame->height), macroblocks * 16);
            CVideoCodec::Frame::release(frame);
        }
    }
    // The clip itself, parameter sets and all, decodes again afterwards.
    const QByteArrayList pictures = decodeAll(decoder, typeH264, packetData(packets));
    QCOMPARE(pictures, ClipReference::decode(m_dir.path(), spec, packets));
}

// A stream with B-frames: after the last packet the decoder still holds
// pictures back; draining hands every one of them out, in order, and the next
// packet starts a new stream.
void TestVideoCodec::drainHandsOutTheHeldBackPictures()
{
    const SClipSpec spec = clipSpec("h264-bframes");
    const int count = 40;
    const QVector<SClipPacket> packets = makeClip(spec, count);
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, packets);
    QCOMPARE(reference.size(), count);

    CVideoCodec decoder;
    QByteArrayList pictures = decodeAll(decoder, typeH264, packetData(packets));
    QVERIFY(pictures.size() < count);
    QVector<CVideoCodec::Frame *> frames;
    QVERIFY(decoder.drain(frames));
    for (CVideoCodec::Frame *frame : qAsConst(frames)) {
        pictures.append(viewBytes(frame));
        CVideoCodec::Frame::release(frame);
    }
    QCOMPARE(pictures.size(), count);
    QCOMPARE(firstMismatch(pictures, reference), -1);
    QVERIFY(!decoder.drain(frames));
    QVERIFY(frames.isEmpty());

    const QByteArrayList again = decodeAll(decoder, typeH264, packetData(packets));
    QCOMPARE(firstMismatch(again, reference), -1);
    QVERIFY(again.size() >= count - 2);
}

void TestVideoCodec::slicesOneNalPerPacket_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("H.264") << typeH264;
    QTest::newRow("HEVC") << typeH265;
}

void TestVideoCodec::slicesOneNalPerPacket()
{
    QFETCH(int, type);
    const int count = 12;
    SClipSpec spec = clipSpec(type == typeH264 ? "h264-slices" : "hevc-repeat", 352, 288, true);
    QVector<SClipPacket> packets;
    if (type == typeH264) {
        packets = makeClip(spec, count);
    } else {
        // The clip encoder's HEVC encoder does not take slices; the ffmpeg command's does.
        for (const QByteArray &nal : ClipReference::ffmpegHevc(m_dir.path(), spec.width, spec.height, count,
                                                               "yuv420p", "slices=4:bframes=0"))
            packets.append({nal, false, -1});
    }
    const QByteArrayList reference = ClipReference::decode(m_dir.path(), spec, packets);
    QCOMPARE(reference.size(), count);
    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, type, packetData(packets));
    int equal = 0;
    for (const QByteArray &picture : pictures) {
        QCOMPARE(picture.size(), spec.width * spec.height * 3 / 2);
        equal += reference.contains(picture) ? 1 : 0;
    }
    qInfo().noquote() << QStringLiteral("one NAL unit per packet: %1 packets, %2 pictures out, %3 equal to a reference picture, of %4")
                             .arg(packets.size()).arg(pictures.size()).arg(equal).arg(count);
    QVERIFY(equal < count);
}

namespace {

QStringList videoLines;

void keepVideoLine(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QByteArray(context.category) == "tessarin.video")
        videoLines.append(message);
}

} // namespace

// libavcodec's own messages (concealment, broken streams) leave stderr: they
// become debug lines of the video category, shown only when it is turned on.
void TestVideoCodec::libavcodecLogGoesToVideoCategory()
{
    CVideoCodec codec;
    QVector<CVideoCodec::Frame *> frames;
    codec.decode(typeH264, QByteArray(64, '\x01'), frames); // opens the decoder
    qDeleteAll(frames);
    videoLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepVideoLine);
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.video.debug=true"));
    av_log(nullptr, AV_LOG_ERROR, "concealing %d DC errors\n", 3);
    QLoggingCategory::setFilterRules(QStringLiteral("tessarin.video.debug=false"));
    av_log(nullptr, AV_LOG_ERROR, "concealing %d AC errors\n", 4);
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous);
    QCOMPARE(videoLines, QStringList { "libavcodec: concealing 3 DC errors" });
}

QTEST_GUILESS_MAIN(TestVideoCodec)
#include "tst_videocodec.moc"
