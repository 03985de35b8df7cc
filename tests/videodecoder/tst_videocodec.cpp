#include "annexbclip.h"
#include "cvideocodec.h"

#include <QTemporaryDir>
#include <QTest>

using AnnexBClip::Codec;
Q_DECLARE_METATYPE(AnnexBClip::Codec)

namespace {

constexpr int typeH264 = 96;
constexpr int typeH265 = 98;

int payloadType(Codec codec)
{
    return codec == Codec::H264 ? typeH264 : typeH265;
}

// The bytes a view reads of a picture: exactly width x height x 3/2 (under
// AddressSanitizer a shorter buffer fails here).
QByteArray viewBytes(const CVideoCodec::Frame *frame)
{
    return QByteArray(reinterpret_cast<const char *>(frame->data), frame->width * frame->height * 3 / 2);
}

// Decodes packets in order; returns the pictures' view bytes (a picture of
// another size than the clip's then differs from every reference picture).
QByteArrayList decodeAll(CVideoCodec &codec, int type, const QByteArrayList &packets)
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
    void slicesPerNalPacket();

private:
    QTemporaryDir m_dir;
};

void TestVideoCodec::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestVideoCodec::parameterSetsAloneDecodeNothing_data()
{
    QTest::addColumn<Codec>("codec");
    QTest::addColumn<int>("parameterSets");
    QTest::newRow("H.264 SPS, PPS") << Codec::H264 << 2;
    QTest::newRow("HEVC VPS, SPS, PPS") << Codec::H265 << 3;
}

// Parameter sets fed as packets of their own give no picture; the key frame
// that follows gives exactly one, of the clip's size.
void TestVideoCodec::parameterSetsAloneDecodeNothing()
{
    QFETCH(Codec, codec);
    QFETCH(int, parameterSets);
    const QSize size(352, 288);
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), codec, size, 3, "bframes=0");
    QVERIFY(clip.nals.size() > parameterSets);
    const QByteArrayList reference = AnnexBClip::reference(clip);
    QVERIFY(!reference.isEmpty());

    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    int at = 0;
    for (; at < clip.nals.size(); ++at) {
        const int type = AnnexBClip::nalType(clip.nals.at(at), codec);
        const bool parameterSet = codec == Codec::H264 ? (type == 7 || type == 8) : (type >= 32 && type <= 34);
        const bool sei = codec == Codec::H264 ? type == 6 : (type == 39 || type == 40);
        if (!parameterSet && !sei)
            break;
        QVERIFY2(!decoder.decode(payloadType(codec), clip.nals.at(at), frames), qPrintable(QString::number(type)));
        QVERIFY(frames.isEmpty());
    }
    QVERIFY(at >= parameterSets);
    // The key frame's slices up to the next picture (one slice here).
    QVERIFY(decoder.decode(payloadType(codec), clip.nals.at(at), frames));
    QCOMPARE(frames.size(), 1);
    QCOMPARE(frames.first()->width, size.width());
    QCOMPARE(frames.first()->height, size.height());
    QCOMPARE(viewBytes(frames.first()), reference.first());
    CVideoCodec::Frame::release(frames.first());
}

void TestVideoCodec::accessUnitsMatchTheReference_data()
{
    QTest::addColumn<Codec>("codec");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("params");
    QTest::newRow("H.264 CIF baseline-like") << Codec::H264 << QSize(352, 288) << "bframes=0:keyint=10";
    QTest::newRow("H.264 426x240 B-frames") << Codec::H264 << QSize(426, 240) << "bframes=2";
    QTest::newRow("H.264 CIF four slices, delimiters") << Codec::H264 << QSize(352, 288) << "slices=4:aud=1:bframes=0";
    QTest::newRow("H.264 odd size") << Codec::H264 << QSize(178, 146) << "bframes=0";
    QTest::newRow("HEVC CIF") << Codec::H265 << QSize(352, 288) << "bframes=0";
    QTest::newRow("HEVC 426x240 repeated headers") << Codec::H265 << QSize(426, 240) << "repeat-headers=1:keyint=5";
    QTest::newRow("HEVC four slices") << Codec::H265 << QSize(352, 288) << "slices=4:bframes=0";
}

// One access unit per packet: every picture equals the ffmpeg command's own
// decoding of the clip, so none is torn, shifted or cut.
void TestVideoCodec::accessUnitsMatchTheReference()
{
    QFETCH(Codec, codec);
    QFETCH(QSize, size);
    QFETCH(QString, params);
    const int count = 12;
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), codec, size, count, params);
    QCOMPARE(clip.accessUnits.size(), count);
    const QByteArrayList reference = AnnexBClip::reference(clip);
    QCOMPARE(reference.size(), count);

    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, payloadType(codec), clip.accessUnits);
    // B-frames keep the last pictures inside the decoder until more input.
    QVERIFY2(pictures.size() >= count - 2, qPrintable(QString::number(pictures.size())));
    QCOMPARE(firstMismatch(pictures, reference), -1);
}

// A packet of another payload type rebuilds the context: the HEVC packets
// after H.264 ones decode, and H.264 again after them.
void TestVideoCodec::payloadTypeChangeRebuildsContext()
{
    const QSize h264Size(352, 288), hevcSize(426, 240);
    const AnnexBClip::Clip h264 = AnnexBClip::make(m_dir.path(), Codec::H264, h264Size, 2, "bframes=0");
    const AnnexBClip::Clip hevc = AnnexBClip::make(m_dir.path(), Codec::H265, hevcSize, 2, "bframes=0");
    CVideoCodec decoder;
    QCOMPARE(decodeAll(decoder, typeH264, h264.accessUnits).size(), 2);
    QCOMPARE(decoder.type(), typeH264);
    QCOMPARE(decodeAll(decoder, typeH265, hevc.accessUnits), AnnexBClip::reference(hevc));
    QCOMPARE(decoder.type(), typeH265);
    QCOMPARE(decodeAll(decoder, typeH264, h264.accessUnits), AnnexBClip::reference(h264));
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
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), Codec::H264, QSize(176, 144), 1, "bframes=0");
    CVideoCodec decoder;
    decoder.createContext(typeH264);
    QVERIFY(decoder.hasContext());
    QVector<CVideoCodec::Frame *> frames;
    QVERIFY(!decoder.decode(type, clip.accessUnits.first(), frames));
    QVERIFY(frames.isEmpty());
    QVERIFY(!decoder.hasContext());
    QCOMPARE(decoder.type(), type);
}

// An empty packet of the current type fails and leaves the context's state
// alone: the stream goes on decoding where it was. One of another type
// still rebuilds the context first.
void TestVideoCodec::emptyPacketFails()
{
    const QSize size(176, 144);
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), Codec::H264, size, 4, "bframes=0:keyint=50");
    const QByteArrayList reference = AnnexBClip::reference(clip);
    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    QVERIFY(!decoder.decode(typeH264, QByteArray(), frames));
    QVERIFY(decoder.hasContext());   // built for the type, then the empty packet fails

    QByteArrayList pictures = decodeAll(decoder, typeH264, clip.accessUnits.mid(0, 2));
    QVERIFY(!decoder.decode(typeH264, QByteArray(), frames));
    QVERIFY(frames.isEmpty());
    // Predicted pictures decode only on the state of the ones before them.
    pictures += decodeAll(decoder, typeH264, clip.accessUnits.mid(2));
    QCOMPARE(pictures, reference);

    QVERIFY(!decoder.decode(typeH265, QByteArray(), frames));
    QCOMPARE(decoder.type(), typeH265);
    QVERIFY(decoder.hasContext());
}

void TestVideoCodec::rejectedPacketLeavesContextUsable()
{
    const QSize size(176, 144);
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), Codec::H265, size, 3, "bframes=0");
    CVideoCodec decoder;
    QVector<CVideoCodec::Frame *> frames;
    QByteArray garbage(3000, '\xff');
    garbage.prepend(QByteArray("\0\0\1\x26\x01", 5));   // an IDR slice header of nonsense
    QVERIFY(!decoder.decode(typeH265, garbage, frames));
    QVERIFY(frames.isEmpty());
    QCOMPARE(decodeAll(decoder, typeH265, clip.accessUnits), AnnexBClip::reference(clip));
}

// 10-bit HEVC comes out as 8-bit 4:2:0 of width x height x 3/2 bytes, each
// sample the high 8 bits of the decoded one: within one step of the ffmpeg
// command's own conversion, never past the buffer.
void TestVideoCodec::tenBitHevcIsConvertedTo8Bit()
{
    const QSize size(426, 240);
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), Codec::H265, size, 3, "bframes=0", "yuv420p10le");
    const QByteArrayList reference = AnnexBClip::reference(clip);
    QCOMPARE(reference.size(), 3);
    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, typeH265, clip.accessUnits);
    QCOMPARE(pictures.size(), 3);
    for (int i = 0; i < pictures.size(); ++i) {
        int worst = 0;
        for (int at = 0; at < pictures.at(i).size(); ++at)
            worst = qMax(worst, qAbs(int(uchar(pictures.at(i).at(at))) - int(uchar(reference.at(i).at(at)))));
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("picture %1 differs by %2").arg(i).arg(worst)));
    }
}

// The slice clip, one NAL unit per packet. What libavcodec makes of a picture
// whose slices come in separate packets is measured here and printed; each
// packet must still give at most whole pictures of the clip's size.
void TestVideoCodec::slicesPerNalPacket()
{
    const QSize size(352, 288);
    const int count = 12;
    const AnnexBClip::Clip clip = AnnexBClip::make(m_dir.path(), Codec::H264, size, count, "slices=4:bframes=0");
    const QByteArrayList reference = AnnexBClip::reference(clip);
    CVideoCodec decoder;
    const QByteArrayList pictures = decodeAll(decoder, typeH264, clip.nals);
    int equal = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        QCOMPARE(pictures.at(i).size(), size.width() * size.height() * 3 / 2);
        equal += reference.contains(pictures.at(i)) ? 1 : 0;
    }
    qInfo().noquote() << QStringLiteral("NAL per packet: %1 NAL units, %2 pictures out, %3 equal to a reference picture, of %4")
                             .arg(clip.nals.size()).arg(pictures.size()).arg(equal).arg(count);
}

QTEST_GUILESS_MAIN(TestVideoCodec)
#include "tst_videocodec.moc"
