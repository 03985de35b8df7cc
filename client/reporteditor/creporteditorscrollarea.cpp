/*
 * Moves the content item sideways under a clipped viewport. The horizontal bar emits
 * positionChanged when its handle moves, and onScrolledHorizontal() sets the content's x to the
 * negated scroll position.
 */
#include "creporteditorscrollarea.h"

#include "creporteditorscroller.h"

#include <QWheelEvent>

CReportEditorScrollArea::CReportEditorScrollArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setClip(true);
    verticalBar = new CReportEditorScroller(this, CReportEditorScroller::Vertical);
    verticalBar->setVisible(false);
    horizontalBar = new CReportEditorScroller(this, CReportEditorScroller::Horizontal);
    horizontalBar->setVisible(false);
    connect(horizontalBar, &CReportEditorScroller::positionChanged, this,
            &CReportEditorScrollArea::onScrolledHorizontal);
}

void CReportEditorScrollArea::setContent(QQuickItem *item)
{
    // Null is ignored, so content can be replaced but not cleared.
    if (!item || item == contentItem)
        return;
    contentItem = item;
    emit contentChanged();
    // Must follow the assignment of contentItem and precede scrollAt(): it sizes the handle from
    // the new content, and scrollAt() needs that length for its limit.
    horizontalBar->updateGeometry();
    // The bar was made before the area had a size, which left the handle
    // before the track's start: the new content starts at its left edge.
    horizontalBar->scrollAt(1);
    horizontalBar->setVisible(true);
}

void CReportEditorScrollArea::onScrolledVertical()
{
    if (!contentItem)
        return;
    const double position = verticalBar->scrollPosition();
    if (position < 0)
        return;
    contentItem->setY(-position);
    emit displaedRect(QRectF(0, position, width(), height()));
}

void CReportEditorScrollArea::onScrolledHorizontal()
{
    // The QPointer turns null when the content is deleted elsewhere.
    if (!contentItem)
        return;
    const double position = horizontalBar->scrollPosition();
    if (position < 0)
        return;
    contentItem->setX(-position);
}

void CReportEditorScrollArea::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // A tie counts as vertical.
    if (qAbs(delta.y()) >= qAbs(delta.x())) {
        // The page below scrolls vertically.
        verticalBar->scroll(delta.y());
        event->ignore();
        return;
    }
    horizontalBar->scroll(delta.x());
    event->accept();
}
