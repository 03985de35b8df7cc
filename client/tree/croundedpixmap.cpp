/*
 * Takes a picture from a file path or from hexadecimal data and draws it cut to a circle, rounding
 * it again on each paint. Both setters go through accept and fill the same image, so a picture
 * from one replaces that from the other. An unreadable picture changes neither the image nor the
 * property and emits nothing.
 */
#include "croundedpixmap.h"

#include <QPainter>
#include <QPainterPath>

namespace {
const char *const stockPicture = ":/Images/Icons/White/unknown_person.svg";
}

QImage roundPicture(const QImage &source)
{
    const int side = qMin(source.width(), source.height());
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    // A QPainter cannot begin on the null image that a zero side gives.
    if (side <= 0)
        return round;
    const int left = source.width() / 2 - (side - 1) / 2;
    const int top = source.height() / 2 - (side - 1) / 2;
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(circle);
    painter.drawImage(QRect(0, 0, side, side), source, QRect(left, top, side, side));
    return round;
}

CRoundedPixmap::CRoundedPixmap(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , picture(50, 50, QImage::Format_ARGB32_Premultiplied)
{
    // A new QImage holds uninitialised pixels.
    picture.fill(Qt::transparent);
    setAntialiasing(true);
}

void CRoundedPixmap::setBorderWidth(int width)
{
    if (rimWidth == width)
        return;
    rimWidth = width;
    emit borderWidthChanged();
}

void CRoundedPixmap::setBorderColor(const QString &color)
{
    if (rimColor == color)
        return;
    rimColor = color;
    emit borderColorChanged();
}

bool CRoundedPixmap::accept(const QImage &image)
{
    if (image.width() <= 0 || image.height() <= 0)
        return false;
    picture = image;
    accepted = true;
    return true;
}

void CRoundedPixmap::setFilePath(const QString &filePath)
{
    // The path is stored after a successful load, so one that failed can be tried again.
    if (filePath == path || filePath.isEmpty())
        return;
    if (!accept(QImage(filePath)))
        return;
    path = filePath;
    emit filePathChanged();
    update();
}

void CRoundedPixmap::setPixmapData(const QString &pixmapData)
{
    if (pixmapData == data || pixmapData.isEmpty())
        return;
    if (!accept(QImage::fromData(QByteArray::fromHex(pixmapData.toLatin1()))))
        return;
    data = pixmapData;
    emit pixmapDataChanged();
    update();
}

void CRoundedPixmap::paint(QPainter *painter)
{
    const qreal w = width();
    // The constructor's blank image is not null either, so accepted is what tells a real picture
    // from it.
    const QImage source = accepted && !picture.isNull() ? picture : QImage(QString::fromLatin1(stockPicture));
    const QImage round = roundPicture(source);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setPen(Qt::NoPen);
    painter->setBrush(Qt::white);
    // The disc and the picture take their size from the width alone: at 50, the disc spans -1 to
    // 51.
    painter->drawEllipse(QRectF(-1, -1, w + 2, w + 2));
    painter->drawImage(QRectF(0, 0, w, w), round);
}
