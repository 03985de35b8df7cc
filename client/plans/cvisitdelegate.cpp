/*
 * Paints one row of a visits model: a round picture on the left and three texts beside it. Each
 * paint() reads the row afresh from the model, whose updated signal asks for a repaint. The
 * delegate stores only the model pointer, the row and the selected flag.
 */
#include "cvisitdelegate.h"

#include "cvisitsmodel.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

CVisitDelegate::CVisitDelegate(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
}

void CVisitDelegate::setModel(CVisitsModel *value)
{
    if (!value || value == visits)
        return;
    visits = value;
    connect(visits, &CVisitsModel::updated, this, [this]() { update(); });
    emit modelChanged();
}

void CVisitDelegate::setRow(int value)
{
    if (value < 0 || value == visitRow)
        return;
    visitRow = value;
    emit rowChanged();
}

void CVisitDelegate::setSelected(bool value)
{
    if (value == isSelected)
        return;
    isSelected = value;
    emit selectedChanged();
}

QImage CVisitDelegate::roundPicture(const QByteArray &photo)
{
    QImage picture;
    if (photo.isEmpty())
        picture.load(QStringLiteral(":/Images/Icons/White/unknown_person.svg"));
    // Decoding into a separate image leaves picture null when the hex text holds no readable
    // image, so a broken photo ends in the null result and not in the fallback icon.
    QImage decoded;
    if (!photo.isEmpty() && decoded.loadFromData(QByteArray::fromHex(photo)) && decoded.width() > 0
        && decoded.height() > 0)
        picture = decoded;
    if (picture.isNull())
        return QImage();
    // The shorter side sets the circle and the longer one is trimmed equally at both ends: a 300
    // by 200 photo gives side 200 and a source square starting at x 50, y 0.
    const int side = qMin(picture.width(), picture.height());
    QImage round(side, side, QImage::Format_ARGB32_Premultiplied);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(QRectF(0, 0, side, side));
    painter.setClipPath(clip);
    painter.drawImage(QPointF(0, 0), picture,
        QRectF((picture.width() - side) / 2.0, (picture.height() - side) / 2.0, side, side));
    return round;
}

void CVisitDelegate::paint(QPainter *painter)
{
    const int width = int(this->width());
    // The model pointer turns null when the model is destroyed, so each read is guarded; the texts
    // are then empty and the fallback icon is drawn.
    const QString name = visits ? visits->name(visitRow) : QString();
    const QString descriptor = visits ? visits->descriptor(visitRow) : QString();
    const QString period = visits ? visits->period(visitRow) : QString();
    const QImage round = roundPicture(visits ? visits->photo(visitRow) : QByteArray());

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(255, 255, 255, 255));
    // The white disc is 52 pixels wide under a 50 pixel picture, which leaves a one pixel ring;
    // with a null picture the disc stands alone.
    painter->drawEllipse(QRectF(4, 4, 52, 52));
    if (!round.isNull())
        painter->drawImage(QRectF(5, 5, 50, 50), round);

    painter->setPen(QColor(0, 0, 0, 150));
    QFont font;
    font.setPixelSize(13);
    painter->setFont(font);
    painter->drawText(QRectF(65, 5, width - 70, 20), 0, name);

    font.setPixelSize(9);
    painter->setFont(font);
    // The wrapped height is measured with the font just set, because the period is placed right
    // below it: a descriptor 24 pixels high puts the period at y 46.
    const int height = painter->boundingRect(QRect(65, 22, width - 70, 20), Qt::TextWordWrap, descriptor).height();
    painter->drawText(QRectF(65, 22, width - 70, height), Qt::TextWordWrap, descriptor);
    painter->drawText(QRectF(65, 22 + height, width - 70, 20), 0, period);
}
