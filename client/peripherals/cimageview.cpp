/*
 * Keeps one photo as bytes in `photo` and as a picture in `shown`, and paints a placeholder while
 * `photo` is empty. setSource() normalises a stored photo through updateImage(), while
 * showUnchanged() keeps the given bytes as they are. Camera frames and chosen files are encoded to
 * JPEG and sent by explore(), and exploreReply() shows the picture that comes back. The owner has
 * to be set before any of this, because it goes into both the request and the marker record.
 */
#include "cimageview.h"

#include "cabstractdataprovider.h"
#include "cconverter.h"
#include "crpcserver.h"
#include "filepicker.h"
#include "peripheralslog.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraImageCapture>
#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QtEndian>

namespace {

std::function<quint32()> &clockSource()
{
    static std::function<quint32()> clock;
    return clock;
}

quint32 currentSeconds()
{
    if (clockSource())
        return clockSource()();
    return quint32(QDateTime::currentSecsSinceEpoch());
}

QByteArray encodeJpeg(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The part of `picture` inside `rect`, the rectangle cut to the picture.
QPixmap cropped(const QPixmap &picture, const QRect &rect)
{
    return picture.copy(rect.intersected(picture.rect()));
}

} // namespace

QByteArray photoMarkerSegment(int owner, int jpegSize, quint32 seconds)
{
    QByteArray record;
    {
        QDataStream stream(&record, QIODevice::WriteOnly);
        stream.setVersion(18);
        stream << qint32(owner) << qint32(jpegSize) << quint32(seconds);
    }
    // qCompress puts a 4-byte length before the zlib stream, whose header and checksum take 6
    // more, so 14 of the 24 bytes remain for the packed record. Whether its 12 bytes fit depends
    // on their values: runs of zeros shrink, many high bytes can run over.
    const QByteArray compressed = qCompress(record, 8);
    if (compressed.size() > CImageView::markerRecordRoom)
        return QByteArray();
    // The length 001A is 26: its own 2 bytes and the 24 after them. A 20-byte compressed record
    // makes 24 bytes here, and 4 bytes of FF fill the segment up to 28.
    QByteArray segment = QByteArray::fromHex("FFFE001A") + compressed;
    segment.append(CImageView::markerSegmentSize - segment.size(), char(0xFF));
    return segment;
}

CImageView::CImageView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

CImageView::~CImageView() = default;

void CImageView::setClock(std::function<quint32()> clock)
{
    clockSource() = std::move(clock);
}

void CImageView::setEmpty(const QString &path)
{
    const QString file = QCoreApplication::applicationDirPath() + path;
    // The photo control names its placeholders relative to its own place
    // among the resources ("../../Images/..."): found there when no file is.
    placeholderPath = QFileInfo::exists(file) ? file : QDir::cleanPath(QStringLiteral(":/Dialogs/Controls/") + path);
    // Drops the picture of the former path; paint() compares only sizes and would go on drawing
    // it.
    placeholder = QPixmap();
}

void CImageView::setImage(const QString &path)
{
    shown = QPixmap(path);
    // paint() takes the placeholder while `photo` is empty, so filler bytes mark that there is a
    // picture to draw.
    photo = QByteArray(100, char(0xFF));
    update();
}

void CImageView::setSource(const QString &source, bool isNew)
{
    const QByteArray bytes = QByteArray::fromHex(source.toLatin1());
    shown = QPixmap();
    rotationSource = QPixmap();
    modified = false;
    photo.clear();
    if (bytes.isEmpty())
        return;
    // Set before decoding, so that these bytes remain the photo when the picture cannot be read or
    // its marker does not fit.
    photo = bytes;
    QPixmap picture;
    picture.loadFromData(bytes);
    updateImage(picture, isNew);
}

void CImageView::updateSourceFromString(const QString &source)
{
    // Empty text leaves the current photo alone, whereas empty bytes given to updateSource() clear
    // it.
    if (source.isEmpty())
        return;
    showUnchanged(QByteArray::fromHex(source.toLatin1()));
}

void CImageView::updateSource(const QByteArray &source)
{
    showUnchanged(source);
}

// Scales only the displayed copy and does not emit changed(); exploreReply() does that itself once
// the marker is set too.
void CImageView::showUnchanged(const QByteArray &bytes)
{
    photo.clear();
    shown = QPixmap();
    if (bytes.isEmpty())
        return;
    photo = bytes;
    QPixmap picture;
    if (picture.loadFromData(bytes)) {
        const QPixmap scaled = picture.scaledToWidth(320, Qt::FastTransformation);
        // Takes the middle 410 rows: a scaled height of 480 starts at row 35. A height of 300
        // gives -55, and cropped() cuts the rectangle back to the whole picture.
        shown = cropped(scaled, QRect(0, (scaled.height() - 410) / 2, 320, 410));
    }
    update();
}

void CImageView::updateImage(const QPixmap &picture, bool isNew)
{
    Q_UNUSED(isNew) // a new marker is made for stored and new photos alike
    shown = QPixmap();
    if (picture.isNull()) {
        update();
        return;
    }
    // A 1600 x 800 picture becomes 480 x 240 and loses 80 columns on each side; a 600 x 900 one
    // becomes 320 x 480 and loses 120 rows above and below. A slightly wide one of 500 x 480
    // becomes 250 x 240 and stays narrower than 320.
    const QPixmap scaled = picture.width() > picture.height()
        ? picture.scaledToHeight(240, Qt::FastTransformation)
        : picture.scaledToWidth(320, Qt::FastTransformation);
    const QRect crop = scaled.height() >= scaled.width() ? QRect(0, (scaled.height() - 240) / 2, 320, 240)
                                                         : QRect((scaled.width() - 320) / 2, 0, 320, 240);
    shown = cropped(scaled, crop);

    QByteArray jpeg = encodeJpeg(shown.toImage(), "JPG");
    int commentLength = 0;
    // A comment directly after the 2-byte start marker is replaced. Its length field leaves out
    // the FF FE before it, hence the 2 more.
    if (jpeg.size() >= 6 && uchar(jpeg.at(2)) == 0xFF && uchar(jpeg.at(3)) == 0xFE)
        commentLength = qFromBigEndian<quint16>(jpeg.constData() + 4) + 2;
    // The record holds the size of the finished file, worked out before the bytes are changed:
    // 9000 bytes without a comment give 9028.
    const QByteArray segment =
        photoMarkerSegment(ownerId, jpeg.size() - commentLength + markerSegmentSize, currentSeconds());
    if (segment.isEmpty()) {
        // The record would run past its segment: the photo stays as stored.
        qCWarning(lcPeripherals).noquote() << "CImageView: the marker of owner" << ownerId << "does not fit";
        if (g_DATAPROVIDER)
            g_DATAPROVIDER->showMessage(CMessageWidget::Warning, QCoreApplication::translate("CImageView", "Photo"),
                QCoreApplication::translate("CImageView", "The photo's marker does not fit its segment; the photo is kept as stored"));
        update();
        return;
    }
    marker = segment.mid(4).toHex().toUpper();
    jpeg.remove(2, commentLength);
    jpeg.insert(2, segment);
    qCDebug(lcPeripherals) << "Yes!!!!";
    photo = jpeg;
    update();
    emit changed();
}

void CImageView::setCamera(QObject *object)
{
    auto *camera = object ? qvariant_cast<QCamera *>(object->property("mediaObject")) : nullptr;
    if (!camera) {
        qCDebug(lcPeripherals) << "CImageView::setCamera() no camera";
        return;
    }
    auto *capture = new QCameraImageCapture(camera, this);
    connect(capture, &QCameraImageCapture::imageCaptured, this, &CImageView::processPreview);
}

void CImageView::processPreview(int id, const QImage &image)
{
    Q_UNUSED(id)
    if (image.isNull())
        return;
    explore(encodeJpeg(image, "JPG"));
}

void CImageView::selectSource()
{
    const QString path = FilePicker::openFileName(
        QCoreApplication::translate("CImageView", "Open Image"), QString(), QCoreApplication::translate("CImageView", "Image Files (*.png *.jpg *.jpeg *.bmp);;All Files (*)"));
    if (path.isEmpty() || !QFileInfo(path).isFile() || faceServer == 0)
        return;
    explore(encodeJpeg(QImage(path), "JPEG"));
}

// The answer goes to the static exploreReply(), which gets the view back from the provider
// pointer.
void CImageView::explore(const QByteArray &jpeg)
{
    const QVariantMap params { { QStringLiteral("source"), jpeg }, { QStringLiteral("uid"), ownerId } };
    executeIndependently(QStringLiteral("faceExplore(params)"),
        { { QStringLiteral("params"), CConverter::array(TParams { params }) } }, &CImageView::exploreReply,
        faceServer);
}

void CImageView::exploreReply(CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    auto *view = dynamic_cast<CImageView *>(provider);
    if (!view || data.isEmpty())
        return;
    if (!success) {
        QString title;
        if (g_DATAPROVIDER) {
            if (const CRpcServer *record = g_DATAPROVIDER->server(server))
                title = record->name() + QStringLiteral(": ") + QCoreApplication::translate("CImageView", "error");
        }
        const int zero = data.indexOf('\0');
        const QString text = QString::fromLatin1(zero < 0 ? data : data.left(zero));
        if (g_DATAPROVIDER)
            g_DATAPROVIDER->showMessage(CMessageWidget::Error, title, text);
        return;
    }
    const TRows rows = CConverter::parseData(data);
    QByteArray picture;
    QByteArray mark;
    // Unless the first row has exactly two columns, both values stay empty and the photo is
    // cleared.
    if (!rows.isEmpty() && rows.first().size() == 2) {
        picture = rows.first().at(0).toByteArray();
        mark = rows.first().at(1).toByteArray();
    }
    view->showUnchanged(picture);
    view->marker = mark;
    emit view->changed();
}

// Turns about the centre of a square with the shorter side. A 320 x 240 picture gives a side of
// 240, so its columns from 240 on fall outside; later quarter turns start from that square and
// lose no more.
void CImageView::rotate(int degrees)
{
    // Nothing has been turned yet: the turn starts from what is shown.
    if (rotationSource.isNull())
        rotationSource = shown;
    const int side = qMin(rotationSource.width(), rotationSource.height());
    QPixmap turned(side, side);
    turned.fill(Qt::transparent);
    if (side > 0) {
        QPainter painter(&turned);
        // Antialiasing is the high-quality kind in this Qt; both turns use it.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.translate(side / 2.0, side / 2.0);
        painter.rotate(degrees);
        painter.translate(-side / 2.0, -side / 2.0);
        painter.drawPixmap(0, 0, rotationSource);
    }
    if (side == 0)
        return;
    // The whole square is kept because updateImage() scales it to 320 x 320 and cuts `shown` to
    // the middle 240 rows; turning `shown` instead would trim the picture every time.
    rotationSource = turned;
    updateImage(rotationSource, true);
}

void CImageView::clear()
{
    shown = QPixmap();
    photo.clear();
    update();
    emit changed();
}

void CImageView::paint(QPainter *painter)
{
    const QRect target(0, 0, int(width()), int(height()));
    // The size check reads the placeholder again only after a resize, a new path or a failed read.
    if (photo.isEmpty() && !placeholderPath.isEmpty() && placeholder.size() != target.size()) {
        // Drawn at the item's size, not enlarged from the picture's own.
        QImageReader reader(placeholderPath);
        reader.setScaledSize(target.size());
        placeholder = QPixmap::fromImage(reader.read());
    }
    const QPixmap &picture = photo.isEmpty() ? placeholder : shown;
    if (!picture.isNull())
        painter->drawPixmap(target, picture);
}

void CImageView::receivedEvent(int, const QString &, const QVariantMap &)
{ }
