/*
 * Holds a scan as hexadecimal text in `sourceText` and as a decoded picture. The text alone
 * decides what paint() draws: the picture while there is text, the placeholder for the document
 * type otherwise. Setters that accept a value ask for a repaint.
 */
#include "cscanview.h"

#include <QImageReader>
#include <QPainter>

namespace {

constexpr int minimumScanBytes = 100;
constexpr double pageRatio = 1.39; // height of the shown part per unit of width

} // namespace

CScanView::CScanView(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

void CScanView::setType(int type)
{
    if (type != Document && type != DriverLicence)
        return;
    documentType = type;
    emit typeChanged();
    update();
}

void CScanView::setSource(const QString &source)
{
    const QByteArray bytes = QByteArray::fromHex(source.toLatin1());
    // Empty text is refused here as well, so only clear() brings the placeholder back.
    if (bytes.size() < minimumScanBytes)
        return;
    sourceText = source;
    emit sourceChanged();
    // Bytes that do not decode leave a null picture; with the text set, paint() then draws
    // nothing.
    picture.loadFromData(bytes, "JPG");
    update();
    emit changed();
}

void CScanView::setImage(const QString &path)
{
    picture.load(path);
    // Filler text that makes paint() choose the picture, as a file has no hexadecimal source here.
    sourceText = QString(minimumScanBytes, QChar(0xFF));
    update();
}

void CScanView::clear()
{
    picture = QPixmap();
    sourceText.clear();
    emit sourceChanged();
    update();
    emit changed();
}

void CScanView::paint(QPainter *painter)
{
    const int itemWidth = int(width());
    QPixmap shown;
    if (!sourceText.isEmpty()) {
        if (!picture.isNull()) {
            // Keeps the top of the page: an item 250 wide shows at most 347 rows.
            shown = picture.scaledToWidth(itemWidth, Qt::FastTransformation)
                        .copy(0, 0, itemWidth, int(itemWidth * pageRatio));
        }
    } else {
        const QString placeholder = documentType == DriverLicence
            ? QStringLiteral(":/Images/Icons/Grey/driver_license.svg")
            : QStringLiteral(":/Images/Icons/Grey/document.svg");
        // Drawn at the item's width rather than enlarged from the picture's
        // own small size, so the outline stays sharp.
        QImageReader reader(placeholder);
        const QSize natural = reader.size();
        // An unreadable placeholder has no valid size, and its width must not become the divisor.
        if (natural.width() > 0 && itemWidth > 0) {
            reader.setScaledSize(QSize(itemWidth, qMax(1, natural.height() * itemWidth / natural.width())));
            shown = QPixmap::fromImage(reader.read());
        }
    }
    if (shown.isNull())
        return;
    painter->drawPixmap(QRect(0, 0, itemWidth, int(height())), shown);
}
