/*
 * Turns hexadecimal photo text into a pixmap and paints it. A new source or a new item size runs
 * prepare, which decodes, scales and crops, so paint only draws the stored result. The placeholder
 * uses the same pixmap when there is no source.
 */
#include "ceventimage.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString placeholderPath = QStringLiteral(":/Images/Icons/Grey/character.svg");

} // namespace

CEventImage::CEventImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    loadPlaceholder();
}

void CEventImage::loadPlaceholder()
{
    const QPixmap picture(placeholderPath);
    const int width = int(std::floor(this->width()));
    // Scaling needs a positive width. During construction the width is still 0, so the picture
    // stays unscaled until the item gets a size.
    prepared = width > 0 && !picture.isNull() ? picture.scaledToWidth(width) : picture;
}

QImage CEventImage::covering(const QImage &image, const QSize &size)
{
    if (image.isNull() || size.isEmpty())
        return QImage();
    // The larger ratio covers both sides: 400 x 200 into 100 x 100 gives 0.25 and 0.5, and 0.5
    // makes 200 x 100.
    const qreal ratio = std::max(qreal(size.width()) / image.width(), qreal(size.height()) / image.height());
    // Subtracting 1e-9 keeps a tiny rounding error from adding a pixel, and the maximum keeps the
    // cut below inside the picture.
    const QSize scaledSize(std::max(size.width(), int(std::ceil(image.width() * ratio - 1e-9))),
        std::max(size.height(), int(std::ceil(image.height() * ratio - 1e-9))));
    const QImage scaled = image.scaled(scaledSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // For 200 x 100 cut to 100 x 100, the left edge is (200 - 100) / 2 = 50.
    return scaled.copy((scaled.width() - size.width()) / 2, (scaled.height() - size.height()) / 2, size.width(),
        size.height());
}

// Comparing data pointers first settles the case of a shared buffer without comparing the long
// text.
void CEventImage::setSource(const QString &source)
{
    // The same photo again (the frame shows the same event): nothing to do.
    if (source.constData() == text.constData() || source == text)
        return;
    text = source;
    prepare();
    emit sourceChanged();
}

// Moving the item without resizing it leaves the prepared picture as it is.
void CEventImage::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChanged(newGeometry, oldGeometry);
    // A size given after the source prepares the picture again.
    if (newGeometry.size() != oldGeometry.size())
        prepare();
}

void CEventImage::prepare()
{
    if (text.isEmpty()) {
        loadPlaceholder();
    } else {
        const QSize size(int(std::floor(width())), int(std::floor(height())));
        // Decoded no larger than needed to cover the item (a JPEG at a
        // fraction of its size, in a fraction of the time).
        QBuffer buffer;
        buffer.setData(QByteArray::fromHex(text.toLatin1()));
        QImageReader reader(&buffer);
        // An invalid size only skips the reduced decoding, and the image is then read in full.
        const QSize full = reader.size();
        if (!size.isEmpty() && full.isValid()) {
            const qreal ratio = std::max(qreal(size.width()) / full.width(), qreal(size.height()) / full.height());
            // The reader only shrinks; enlarging is left to covering.
            if (ratio < 1)
                reader.setScaledSize(QSize(int(std::ceil(full.width() * ratio)), int(std::ceil(full.height() * ratio))));
        }
        // A failed read or an empty item size gives a null pixmap, for which paint draws nothing.
        prepared = QPixmap::fromImage(covering(reader.read(), size));
    }
    update();
}

void CEventImage::paint(QPainter *painter)
{
    if (prepared.isNull())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->drawPixmap(QRectF(0, 0, width(), height()), prepared, QRectF(prepared.rect()));
}
