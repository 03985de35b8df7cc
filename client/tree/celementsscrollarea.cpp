/*
 * Moves a content item against the positions of two scroll bars. Wheel turns go to one bar, whose
 * positionChanged signal leads to the slot that shifts the content on that axis. Size changes of
 * the content go the other way, making the matching bar update its geometry.
 */
#include "celementsscrollarea.h"

#include "celementsscroller.h"

#include <QWheelEvent>

CElementsScrollArea::CElementsScrollArea(QQuickItem *parent)
    : QQuickItem(parent)
    , vertical(new CElementsScroller(this, CElementsScroller::Vertical))
    , horizontal(new CElementsScroller(this, CElementsScroller::Horizontal))
{
    connect(vertical, &CElementsScroller::positionChanged, this, &CElementsScrollArea::onScrolledVertical);
    connect(horizontal, &CElementsScroller::positionChanged, this, &CElementsScrollArea::onScrolledHorizontal);
    setClip(true);
}

void CElementsScrollArea::setContent(QQuickItem *content)
{
    // Otherwise resizing the former content would still update the bars.
    if (contentItem)
        disconnect(contentItem, nullptr, this, nullptr);
    contentItem = content;
    if (content) {
        connect(content, &QQuickItem::widthChanged, this, [this] { horizontal->updateGeometry(); });
        connect(content, &QQuickItem::heightChanged, this, [this] { vertical->updateGeometry(); });
    }
    vertical->updateGeometry();
    horizontal->updateGeometry();
    update();
}

void CElementsScrollArea::onScrolledVertical()
{
    // A negative position is ignored. At 30 the content sits at y = -30, and the reported
    // rectangle starts at 30 in content coordinates, with its x fixed at 0.
    const double position = vertical->scrollPosition();
    if (position < 0 || !contentItem)
        return;
    contentItem->setY(-position);
    emit displaedRect(QRectF(0, position, width(), height()));
}

void CElementsScrollArea::onScrolledHorizontal()
{
    const double position = horizontal->scrollPosition();
    if (position < 0 || !contentItem)
        return;
    contentItem->setX(-position);
}

void CElementsScrollArea::onHeightChanged()
{
    vertical->updateGeometry();
}

void CElementsScrollArea::onWeidthChanged()
{
    horizontal->updateGeometry();
}

void CElementsScrollArea::wheelEvent(QWheelEvent *event)
{
    // Without content there is nothing to scroll, and the bars keep their places.
    if (!contentItem) {
        event->ignore();
        return;
    }
    const QPoint angle = event->angleDelta();
    // The larger turn picks the axis, and a tie goes to the vertical bar.
    const bool isVertical = qAbs(angle.y()) >= qAbs(angle.x());
    CElementsScroller *bar = isVertical ? vertical : horizontal;
    const int delta = isVertical ? angle.y() : angle.x();
    // The sign is reversed: a turn of 120 at a relation of 0.5 scrolls by -60.
    bar->scroll(bar->relation() * -delta);
    event->accept();
}
