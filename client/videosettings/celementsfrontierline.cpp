/*
 * Paints a horizontal line along the item's x axis with the marks A above and B below its middle.
 * The owner sets position, width and rotation, so the marks turn with the line, and swapping its
 * ends swaps the sides. A left drag shifts the item and reports the offset through moved().
 */
#include "celementsfrontierline.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

namespace {

// Lays the text out once for repeated drawing. The caller owns the returned layout.
QTextLayout *markLayout(const QString &text)
{
    QFont font;
    font.setPixelSize(14);
    font.setWeight(75);
    auto *layout = new QTextLayout(text, font);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

} // namespace

CElementsFrontierLine::CElementsFrontierLine(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton);
    setSize(QSizeF(50, 2));
    // Rotation must pivot on the top left corner, because the owner places that corner at the
    // line's start.
    setTransformOrigin(TopLeft);
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    markA = markLayout(QStringLiteral("A"));
    markB = markLayout(QStringLiteral("B"));
}

CElementsFrontierLine::~CElementsFrontierLine()
{
    // QTextLayout is not a QObject, so no parent deletes the marks.
    delete markA;
    delete markB;
}

void CElementsFrontierLine::setColor(const QColor &color)
{
    if (lineColor == color)
        return;
    lineColor = color;
    emit colorChanged();
    update();
}

QSGNode *CElementsFrontierLine::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    const qreal length = width();
    // The marks begin 5 left of the middle and can stick out past a short line. Length 50 gives x
    // from -2 to 52, but length 4 gives -5 to 19.
    const QRectF bounds = QRectF(QPointF(qMin(0.0, length / 2 - 5) - 2, -20), QPointF(qMax(length, length / 2 + 15) + 2, 26));
    return paintZoneNode(this, oldNode, bounds, [this, length](QPainter &painter) {
        painter.setPen(QPen(lineColor, 3));
        painter.drawLine(QPointF(0, 0), QPointF(length, 0));
        painter.setPen(lineColor);
        markA->draw(&painter, QPointF(length / 2 - 5, -19));
        markB->draw(&painter, QPointF(length / 2 - 5, 5));
    });
}

void CElementsFrontierLine::mousePressEvent(QMouseEvent *event)
{
    if (drag.press(this, event))
        emit pressedChanged();
}

void CElementsFrontierLine::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = drag.move(event);
    if (delta.isNull())
        return;
    // The offset is in the parent's coordinates, so it is added to the position without regard to
    // the rotation.
    setPosition(QPointF(x() + delta.x(), y() + delta.y()));
    emit moved(delta.x(), delta.y());
}

void CElementsFrontierLine::mouseReleaseEvent(QMouseEvent *event)
{
    drag.release(event);
    emit pressedChanged();
}
