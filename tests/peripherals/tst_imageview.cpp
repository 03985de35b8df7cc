/*
 * Tests how CImageView stores, scales, marks and shows a photo, and how it has a face check made
 * by a server. Every test gets a new hub with a test peer and one active connection under server
 * id 1. Shots and chosen files go out as faceExplore calls, the peer answers with a scripted or
 * its own reply, and the view signals changed when it takes the result. Replies come later, so the
 * tests wait for a signal or a message before they compare. The test pictures are ramps whose red
 * value tells the row, which shows what part was cut out.
 */
#include "tst_imageview.h"

#include "cimageview.h"
#include "clighthub.h"
#include "cconverter.h"
#include "crpcserver.h"
#include "filepicker.h"
#include "peripheralstest.h"
#include "rpctestsupport.h"
#include "testsupport.h"

#include <QDataStream>
#include <QPainter>
#include <QtTest>

#include <zlib.h>

using namespace PeripheralsTest;

namespace {

constexpr quint32 fixedTime = 1700000000;
// Milliseconds, the longest wait for a connection or a reply; a wait ends as soon as its condition
// holds.
constexpr int replyWait = 10000;

// Unpacks a zlib stream of at most 256 bytes of plain data in one call. Inflating stops at the
// stream's own end, so the FF padding behind it does no harm. Broken, cut off or larger data gives
// an empty array.
QByteArray inflateZlib(const QByteArray &stream)
{
    QByteArray out(256, '\0');
    z_stream z {};
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(stream.constData()));
    z.avail_in = uInt(stream.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    if (inflateInit(&z) != Z_OK)
        return QByteArray();
    const int result = inflate(&z, Z_FINISH);
    const int produced = int(z.total_out);
    inflateEnd(&z);
    return result == Z_STREAM_END ? out.left(produced) : QByteArray();
}

// Three big-endian 32-bit numbers, 12 bytes in all, in the order readSegment reads them. If the
// stream can't be unpacked they end up as zeros, which the comparison with owner 77 then catches.
struct MarkerRecord
{
    qint32 owner = 0;
    qint32 size = 0;
    quint32 seconds = 0;
};

// The record inside a 28-byte segment: FF FE 00 1A, the 4-byte length of
// the compressed form, the zlib stream, FF padding.
MarkerRecord readSegment(const QByteArray &segment)
{
    MarkerRecord record;
    // Skips the two marker bytes, the two-byte segment length and the four-byte record length.
    const QByteArray plain = inflateZlib(segment.mid(8));
    QDataStream stream(plain);
    stream >> record.owner >> record.size >> record.seconds;
    return record;
}

// The decoded list of parameter maps a call carries under "params".
QList<QVariantMap> paramMaps(const QVariantMap &call)
{
    QList<QVariantMap> maps;
    QDataStream stream(call.value("params").toByteArray());
    // Must be set before the first read, because the layout of the variants in the maps depends on
    // the stream version.
    stream.setVersion(18);
    qint32 count = 0;
    stream >> count;
    // The status is checked so that a count larger than the data can't keep the loop running: it
    // ends after the first read that fails.
    for (int i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QVariantMap map;
        stream >> map;
        maps.append(map);
    }
    return maps;
}

// JPEG bytes as hex text, the form in which setSource and updateSourceFromString take a picture.
QString hexOf(const QImage &image)
{
    return QString::fromLatin1(jpeg(image).toHex());
}

// Red in the middle column of row y, from which rampRow works out the row of the original ramp.
int redAt(const QPixmap &picture, int y)
{
    return qRed(picture.toImage().pixel(picture.width() / 2, y));
}

// The columns of the tables of what a shown ramp holds.
void addRowColumns()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<int>("firstRow"); // rows of the picture, as drawn at the top and bottom
    QTest::addColumn<int>("lastRow");
}

// Whether the shown part of a ramp of `height` rows has the size `shown` and
// shows the ramp's rows `firstRow` to `lastRow`.
bool showsRows(const QPixmap &picture, const QSize &shown, int height, int firstRow, int lastRow)
{
    // Integer division: a ramp of 480 rows may be off by 8 + 4 = 12 rows, one of 1000 rows by 16 +
    // 4 = 20.
    const int slack = height / 60 + 4; // a ramp step, scaling and JPEG
    // The size is compared first, so that the pixels are read only when row shown.height() - 1 is
    // known to exist.
    return picture.size() == shown && qAbs(rampRow(redAt(picture, 0), height) - firstRow) <= slack
        && qAbs(rampRow(redAt(picture, shown.height() - 1), height) - lastRow) <= slack;
}

} // namespace

void TestImageView::initTestCase()
{
    RpcTest::requireTestCertificates();
    // The clock belongs to the class and not to one view, so it holds for all tests here until
    // cleanupTestCase takes it back. With it fixed, the time in a marker can be compared exactly.
    CImageView::setClock([] { return fixedTime; });
}

void TestImageView::cleanupTestCase()
{
    CImageView::setClock(nullptr);
}

// Runs before every test and every table row. When a check in here fails, Qt Test skips the test
// function, so the tests can use peer without checking it.
void TestImageView::init()
{
    hub = new CLightHub;
    peer = RpcTest::startPeer(hub);
    QVERIFY(peer);
    CRpcServer *server = RpcTest::connectServer(hub->rpcController(), 1, *peer);
    // The name appears in the title of the error message that faceCheckFailure expects.
    server->setName(QStringLiteral("Main server"));
    QTRY_VERIFY_WITH_TIMEOUT(server->isActive(), replyWait);
}

void TestImageView::cleanup()
{
    // The picker outlives the test that set it, so it is removed here even if that test failed
    // halfway.
    FilePicker::setPicker(nullptr);
    RpcTest::releaseHub(hub);
    hub = nullptr;
    peer = nullptr;
}

// Upright and square pictures come out scaled to 320 wide, the wide ones to 240 high, and then the
// middle 320 x 240 is cut out. For 480 x 960 the factor is 2/3: 640 rows, of which (640 - 240) / 2
// = 200 are dropped above, and row 200 is row 300 of the original.
void TestImageView::normalisation_data()
{
    addRowColumns();
    QTest::newRow("640 x 480: all of it at 320 x 240") << QSize(640, 480) << QSize(320, 240) << 0 << 479;
    // 320 x 640, rows 200-439 kept: picture rows 300-659.
    QTest::newRow("480 x 960: the middle") << QSize(480, 960) << QSize(320, 240) << 300 << 659;
    // 320 x 320, rows 40-279 kept: picture rows 50-349.
    QTest::newRow("400 x 400: the middle") << QSize(400, 400) << QSize(320, 240) << 50 << 349;
    // 300 x 240; the crop starts at x = -10 and is cut to the picture.
    QTest::newRow("1000 x 800: cut to the picture") << QSize(1000, 800) << QSize(300, 240) << 0 << 799;
}

void TestImageView::normalisation()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    CImageView view;
    QSignalSpy changed(&view, &CImageView::changed);
    // With true as the second argument the view must not count as modified afterwards, yet changed
    // is still signalled once.
    view.setSource(hexOf(rowRamp(picture)), true);
    QCOMPARE(changed.count(), 1);
    QVERIFY(showsRows(view.shownPicture(), shown, picture.height(), firstRow, lastRow));
    QVERIFY(!view.isModified());
}

void TestImageView::markerSegment()
{
    CImageView view;
    // The owner is set first because the marker is written while setSource stores the photo.
    view.setOwner(77);
    view.setSource(hexOf(rowRamp(QSize(640, 480))));
    const QByteArray photo = QByteArray::fromHex(view.source());
    QCOMPARE(photo.left(2), QByteArray("\xff\xd8", 2));
    // The segment stands directly behind the two bytes that open a JPEG. Its length field 001A is
    // 26: the field's own two bytes and 24 bytes of marker.
    const QByteArray segment = photo.mid(2, 28);
    QCOMPARE(segment.left(4), QByteArray("\xff\xfe\x00\x1a", 4));
    const MarkerRecord record = readSegment(segment);
    QCOMPARE(record.owner, 77);
    // The size can include the segment that carries it because the segment is 28 bytes long
    // whatever its content.
    QCOMPARE(record.size, photo.size()); // the finished JPEG with its segment
    QCOMPARE(record.seconds, fixedTime);
    // The record's 4-byte length says 12 bytes.
    QCOMPARE(segment.mid(4, 4), QByteArray("\x00\x00\x00\x0c", 4));
    // comment(): hex of the marker field, which is upper-case hex of the last 24 bytes.
    QCOMPARE(QByteArray::fromHex(view.comment()), segment.mid(4).toHex().toUpper());
    // The rest is still a JPEG that reads back at 320 x 240.
    QImage back;
    // A decoder must pass over the inserted comment segment, so the photo stays readable with the
    // marker in it.
    QVERIFY(back.loadFromData(photo));
    QCOMPARE(back.size(), QSize(320, 240));
}

// When no marker can be made, the photo is stored exactly as given, neither scaled nor marked. The
// user gets a warning and changed is not signalled.
void TestImageView::markerThatDoesNotFitKeepsThePhoto()
{
    // Bytes of 0x90 and above take nine bits each in deflate's fixed code:
    // the record no longer compresses into 24 bytes.
    const qint32 owner = qint32(0x9ABCDEF1u);
    CImageView::setClock([] { return quint32(0xF1E2D3C4u); });
    QVERIFY(photoMarkerSegment(owner, 9000, 0xF1E2D3C4u).isEmpty());
    QByteArray record;
    {
        QDataStream stream(&record, QIODevice::WriteOnly);
        stream << owner << qint32(9000) << quint32(0xF1E2D3C4u);
    }
    // Twelve literals of 8 bits, 3 bits of block header and a 7-bit end code make 106 bits, or 14
    // bytes. Eight bytes here are 0x90 or above, which gives 114 bits, or 15 bytes. With 2 bytes
    // of zlib header, 4 of checksum and the 4-byte length of qCompress that is 25, one too many.
    QVERIFY(qCompress(record, 8).size() > 24); // the precondition, by zlib itself

    CImageView view;
    view.setOwner(owner);
    QSignalSpy changed(&view, &CImageView::changed);
    const QByteArray stored = jpeg(rowRamp(QSize(640, 480)));
    // Has to be announced before the call that prints it; the test also fails if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not fit"));
    view.setSource(QString::fromLatin1(stored.toHex()));
    // Put back ahead of the comparisons below, since a failing one leaves the function at once and
    // later tests rely on the fixed time.
    CImageView::setClock([] { return fixedTime; });
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QByteArray::fromHex(view.source()), stored);
    QVERIFY(view.comment().isEmpty());
    QCOMPARE(hub->messages.size(), 1);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Warning);
}

// Stored photos are shown 320 wide with at most 410 rows from the middle. For 320 x 800 the first
// row is (800 - 410) / 2 = 195. The 640 x 1000 picture becomes 320 x 500, its crop starts at row
// 45, and doubling gives rows 90 to 908 of the original.
void TestImageView::shownAsStored_data()
{
    addRowColumns();
    QTest::newRow("320 x 800: rows 195-604") << QSize(320, 800) << QSize(320, 410) << 195 << 604;
    QTest::newRow("320 x 300: whole") << QSize(320, 300) << QSize(320, 300) << 0 << 299;
    QTest::newRow("640 x 1000: scaled, then the middle") << QSize(640, 1000) << QSize(320, 410) << 90 << 908;
}

// The update calls take a picture over without scaling, marking or signalling, unlike setSource.
// An empty string is ignored by updateSourceFromString, while an empty array given to updateSource
// does remove the photo.
void TestImageView::shownAsStored()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    QFETCH(int, firstRow);
    QFETCH(int, lastRow);
    CImageView view;
    QSignalSpy changed(&view, &CImageView::changed);
    const QByteArray bytes = jpeg(rowRamp(picture));
    view.updateSourceFromString(QString::fromLatin1(bytes.toHex()));
    QCOMPARE(QByteArray::fromHex(view.source()), bytes); // unchanged
    QVERIFY(showsRows(view.shownPicture(), shown, picture.height(), firstRow, lastRow));
    QCOMPARE(changed.count(), 0);
    view.updateSourceFromString(QString()); // changes nothing
    QCOMPARE(QByteArray::fromHex(view.source()), bytes);
    view.updateSource(QByteArray());
    QVERIFY(view.source().isEmpty());
}

// A picture loaded by file name is shown in its own size, but source() does not return its bytes:
// it holds 200 letters f instead.
void TestImageView::setImageFillsTheSource()
{
    QTemporaryDir folder;
    QVERIFY(rowRamp(QSize(10, 10)).save(folder.filePath("p.png")));
    CImageView view;
    QSignalSpy changed(&view, &CImageView::changed);
    view.setImage(folder.filePath("p.png"));
    QCOMPARE(view.source(), QByteArray(200, 'f'));
    QCOMPARE(view.shownPicture().size(), QSize(10, 10));
    QCOMPARE(changed.count(), 0);
}

// Clearing removes the photo and signals it, but the marker stays until updateMarker is given an
// empty value.
void TestImageView::clearKeepsTheMarker()
{
    CImageView view;
    view.setOwner(3);
    view.setSource(hexOf(rowRamp(QSize(200, 200))));
    const QByteArray marker = view.comment();
    QVERIFY(!marker.isEmpty());
    // Created after setSource, so that only the signal of clear() is counted.
    QSignalSpy changed(&view, &CImageView::changed);
    view.clear();
    QCOMPARE(changed.count(), 1);
    QVERIFY(view.source().isEmpty());
    QCOMPARE(view.comment(), marker);
    view.updateMarker(QByteArray());
    QVERIFY(view.comment().isEmpty());
}

void TestImageView::rotationTurnsWhatIsShown()
{
    // Top half red, bottom half blue: turned right the red goes to the right.
    QImage picture(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            picture.setPixel(x, y, y < 120 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
    CImageView view;
    view.setSource(hexOf(picture));
    QSignalSpy changed(&view, &CImageView::changed);
    view.rotateRight();
    QCOMPARE(changed.count(), 1);
    const QImage turned = view.shownPicture().toImage();
    QCOMPARE(turned.size(), QSize(320, 240)); // 240 x 240 turned, scaled to 320 wide, middle rows
    // Both points lie far from the colour edge in the middle, so scaling can't blur them, and the
    // tolerance of 40 covers the JPEG losses.
    QVERIFY(TestSupport::closeTo(turned.pixel(300, 120), QColor(220, 0, 0), 40));
    QVERIFY(TestSupport::closeTo(turned.pixel(20, 120), QColor(0, 0, 220), 40));
}

// The column kept tells whether source() still holds something after setSource. Text that is not
// empty is kept even when it is no picture.
void TestImageView::badBytes_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("kept");
    const QByteArray whole = jpeg(rowRamp(QSize(320, 240)));
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("odd length") << QStringLiteral("abc") << true;
    QTest::newRow("no picture") << QString::fromLatin1(QByteArray(64, '\x42').toHex()) << true;
    QTest::newRow("truncated JPEG") << QString::fromLatin1(whole.left(whole.size() / 3).toHex()) << true;
    QTest::newRow("JPEG header alone") << QStringLiteral("ffd8ffe0") << true;
}

void TestImageView::badBytes()
{
    QFETCH(QString, hex);
    QFETCH(bool, kept);
    CImageView view;
    QSignalSpy changed(&view, &CImageView::changed);
    view.setSource(hex);
    QCOMPARE(!view.source().isEmpty(), kept);
    // The same bytes go through the second way in as well, and then through painting, because a
    // picture that can't be read must be survived at each of these steps.
    view.updateSourceFromString(hex);
    view.setSize(QSizeF(80, 60));
    QImage image(80, 60, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paint(&painter); // does not crash, draws at most a picture it could read
    QVERIFY(changed.count() <= 1);
}

// Follows one shot all the way: the view sends it unscaled as JPEG with the owner as uid, and the
// two values of the reply become its photo and marker.
void TestImageView::faceCheckOfACameraShot()
{
    const QByteArray photo = jpeg(rowRamp(QSize(320, 800)));
    peer->answerTable("faceExplore(params)", QByteArray(), { { photo, QByteArray("MARKER-7") } });
    CImageView view;
    view.setServer(1);
    view.setOwner(42);
    QSignalSpy changed(&view, &CImageView::changed);
    QImage shot(64, 48, QImage::Format_RGB32);
    shot.fill(qRgb(10, 200, 30));
    // Called by name through the meta-object, so a changed name or argument type shows up only at
    // run time, as a false result.
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 1), Q_ARG(QImage, shot)));
    QVERIFY(changed.wait(replyWait));
    const QList<CTestPeer::Frame> calls = peer->frames("faceExplore(params)");
    QCOMPARE(calls.size(), 1);
    const QList<QVariantMap> maps = paramMaps(calls.first().params);
    QCOMPARE(maps.size(), 1);
    // A QVariantMap lists its keys sorted, so this comparison also proves that nothing else is
    // sent.
    QCOMPARE(maps.first().keys(), QStringList({ "source", "uid" }));
    QCOMPARE(maps.first().value("uid").toInt(), 42);
    QImage sent;
    QVERIFY(sent.loadFromData(maps.first().value("source").toByteArray(), "JPG"));
    QCOMPARE(sent.size(), QSize(64, 48)); // not scaled
    // The server's photo as it is, its rows 195-604 shown; its marker kept.
    QCOMPARE(QByteArray::fromHex(view.source()), photo);
    QCOMPARE(view.shownPicture().size(), QSize(320, 410));
    QCOMPARE(view.comment(), QByteArray("MARKER-7").toHex());
    // A null capture sends nothing: the next shot's reply comes with the
    // peer having had one more check, not two.
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 2), Q_ARG(QImage, QImage())));
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 3), Q_ARG(QImage, shot)));
    QVERIFY(changed.wait(replyWait));
    // One call for the first shot and one for the third. An immediate check after the null capture
    // would prove little, as a wrong call might still be on its way.
    QCOMPARE(peer->frames("faceExplore(params)").size(), 2);
}

// The peer's own check halves the 640 x 960 shot to 320 x 480 and builds its marker from the uid,
// so face:42 shows that the owner set on the view reached it.
void TestImageView::faceCheckOfTheTestServer()
{
    // No scripted answer: the peer's own face check, as the demo server runs it.
    CImageView view;
    view.setServer(1);
    view.setOwner(42);
    QSignalSpy changed(&view, &CImageView::changed);
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 1), Q_ARG(QImage, rowRamp(QSize(640, 960)))));
    QVERIFY(changed.wait(replyWait));
    QImage photo;
    QVERIFY(photo.loadFromData(QByteArray::fromHex(view.source())));
    QCOMPARE(photo.size(), QSize(320, 480));
    QCOMPARE(view.comment(), QByteArray("face:42").toHex());
}

// Only a row of exactly two values is taken as photo and marker. Any other shape in this table
// empties both, though the call itself succeeded.
void TestImageView::faceCheckReplyShapes_data()
{
    QTest::addColumn<TRows>("rows");
    QTest::addColumn<bool>("photoKept");
    // These bytes begin like a JPEG but are none: the reply is stored without being decoded first.
    QTest::newRow("two values") << TRows { { QByteArray("\xff\xd8 photo"), QByteArray("m") } } << true;
    QTest::newRow("three values") << TRows { { QByteArray("a"), QByteArray("b"), QByteArray("c") } } << false;
    QTest::newRow("one value") << TRows { { QByteArray("a") } } << false;
    QTest::newRow("no rows, a column line") << TRows() << false;
}

void TestImageView::faceCheckReplyShapes()
{
    QFETCH(TRows, rows);
    QFETCH(bool, photoKept);
    if (rows.isEmpty())
        peer->answer("faceExplore(params)", "a:1", CConverter::array(7) + QByteArray(4, '\0'));
    else
        peer->answerTable("faceExplore(params)", QByteArray(), rows);
    CImageView view;
    view.setServer(1);
    // The view starts with a photo and a marker, so that a reply which empties them can be told
    // from one that was ignored.
    view.setSource(hexOf(rowRamp(QSize(100, 100))));
    QVERIFY(!view.comment().isEmpty());
    QSignalSpy changed(&view, &CImageView::changed);
    QImage shot(8, 8, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 1), Q_ARG(QImage, shot)));
    QVERIFY(changed.wait(replyWait));
    QCOMPARE(!view.source().isEmpty(), photoKept);
    QCOMPARE(!view.comment().isEmpty(), photoKept);
}

// An error reply leaves the photo and marker as they were and is reported through the hub under
// the server's name. It differs from an ill-shaped reply, which empties both.
void TestImageView::faceCheckFailure()
{
    peer->answerError("faceExplore(params)", 1, "no face found");
    CImageView view;
    view.setServer(1);
    const QByteArray stored = jpeg(rowRamp(QSize(50, 50)));
    view.updateSource(stored);
    view.updateMarker("old-marker");
    QSignalSpy changed(&view, &CImageView::changed);
    QImage shot(8, 8, QImage::Format_RGB32);
    shot.fill(Qt::white);
    QVERIFY(QMetaObject::invokeMethod(&view, "processPreview", Q_ARG(int, 1), Q_ARG(QImage, shot)));
    // The message is what to wait for here, since changed must not come at all.
    QTRY_COMPARE_WITH_TIMEOUT(hub->messages.size(), 1, replyWait);
    QCOMPARE(hub->messages.first().type, CMessageWidget::Error);
    QCOMPARE(hub->messages.first().title, QStringLiteral("Main server: error"));
    QVERIFY(!hub->messages.first().text.isEmpty());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(QByteArray::fromHex(view.source()), stored);
    QCOMPARE(view.comment(), QByteArray("old-marker").toHex());
}

void TestImageView::chosenFileNeedsAServer()
{
    peer->answerTable("faceExplore(params)", QByteArray(), { { QByteArray("p"), QByteArray("m") } });
    QTemporaryDir folder;
    // The picker reads these when it is called, so assigning chosen again decides what the next
    // selectSource gets.
    static QString chosen;
    static QString caption;
    chosen = folder.filePath("face.png");
    QVERIFY(rowRamp(QSize(30, 40)).save(chosen));
    FilePicker::setPicker([](FilePicker::Mode, const QString &title, const QString &, const QString &) {
        caption = title;
        return chosen;
    });
    CImageView view;
    view.setOwner(9);
    QSignalSpy changed(&view, &CImageView::changed);
    view.selectSource(); // server 0: nothing is sent
    // The caption proves that the file dialog was asked even without a server; the view gives up
    // only after the choice.
    QCOMPARE(caption, QStringLiteral("Open Image"));
    QCOMPARE(changed.count(), 0);

    // The check of the next pick is the only one the peer has had.
    view.setServer(1);
    view.selectSource();
    QVERIFY(changed.wait(replyWait));
    QCOMPARE(changed.count(), 1);
    // Had the pick without a server sent anything, this would be 2.
    QCOMPARE(peer->frames("faceExplore(params)").size(), 1);
    const QList<QVariantMap> maps = paramMaps(peer->frames("faceExplore(params)").first().params);
    QImage sent;
    QVERIFY(sent.loadFromData(maps.first().value("source").toByteArray(), "JPEG"));
    QCOMPARE(sent.size(), QSize(30, 40));
    QCOMPARE(maps.first().value("uid").toInt(), 9);

    chosen = folder.filePath("absent.png"); // a file that does not exist: nothing
    view.selectSource();
    chosen = folder.filePath("face.png");
    view.selectSource();
    QVERIFY(changed.wait(replyWait));
    // Two checks in all: the absent file added none, and the pick after it still worked.
    QCOMPARE(peer->frames("faceExplore(params)").size(), 2);
}
