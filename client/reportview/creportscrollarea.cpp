/*
 * Ties a report's painted content to two scroll bars and the wheel. The content sends its size in
 * report units, the bars turn it into handle lengths, and a moved handle comes back as
 * positionChanged. Vertical scrolling changes only the offset the painter draws from, while
 * horizontal scrolling moves the content item. Zooming scales the painter and then gives both bars
 * their lengths again.
 */
#include "creportscrollarea.h"

#include "creportbackend.h"
#include "creportscrollcontent.h"
#include "creportscrollcontentpainter.h"
#include "creportscroller.h"
#include "creportsettings.h"

#include <QWheelEvent>

CReportScrollArea::CReportScrollArea(QQuickItem *parent)
    : QQuickItem(parent)
{
    setClip(true);
    m_content = new CReportScrollContent(this);
    m_vertical = new CReportScroller(this, CReportScrollHandle::Vertical);
    m_horizontal = new CReportScroller(this, CReportScrollHandle::Horizontal);
    for (CReportScroller *bar : { m_vertical, m_horizontal }) {
        connect(this, &QQuickItem::widthChanged, bar, &CReportScroller::parentGeometryChanged);
        connect(this, &QQuickItem::heightChanged, bar, &CReportScroller::parentGeometryChanged);
    }
    connect(this, &QQuickItem::heightChanged, this, &CReportScrollArea::onHeightChanged);
    connect(this, &QQuickItem::widthChanged, this, &CReportScrollArea::onWidthChanged);
    connect(m_vertical, &CReportScroller::positionChanged, this, &CReportScrollArea::onScrolledVertical);
    connect(m_horizontal, &CReportScroller::positionChanged, this, &CReportScrollArea::onScrolledHorizontal);
    connect(m_content, &CReportScrollContent::contentGeometryChanged, this,
        &CReportScrollArea::onContentGeometryChanged);
}

void CReportScrollArea::onScrolledVertical()
{
    const double position = m_vertical->scrollPosition();
    if (position >= 0)
        m_content->moveToPoint(position);
}

void CReportScrollArea::onScrolledHorizontal()
{
    const double position = m_horizontal->scrollPosition();
    if (position >= 0)
        m_content->setX(-position);
}

void CReportScrollArea::onContentGeometryChanged(double width, double height)
{
    m_vertical->setContentGeometry(height);
    m_horizontal->setContentGeometry(width);
}

void CReportScrollArea::onHeightChanged()
{
    m_content->setHeight(height());
    m_vertical->updateGeometry();
    // The same handle position means another report y once the view height differs, so the offset
    // is read again after the bar has its new size.
    m_content->moveToPoint(m_vertical->scrollPosition());
}

void CReportScrollArea::onWidthChanged()
{
    m_content->setWidth(width());
    m_horizontal->updateGeometry();
}

void CReportScrollArea::wheelEvent(QWheelEvent *event)
{
    event->accept();
    const QPoint delta = event->angleDelta();
    if (event->modifiers() == Qt::ControlModifier && delta.y() != 0) {
        zoom(delta.y());
        return;
    }
    // A wheel step is shrunk by view length over content length: -120 at a relation of 0.25 moves
    // the handle 30 down.
    if (delta.y() != 0)
        m_vertical->scroll(-delta.y() * m_vertical->relation());
    else if (delta.x() != 0)
        m_horizontal->scroll(-delta.x() * m_horizontal->relation());
}

void CReportScrollArea::zoom(int delta)
{
    const CReportBackend *engine = m_content->source();
    const CReportSettings *settings = engine ? engine->settings() : nullptr;
    if (!settings)
        return;
    // One wheel event changes the zoom by at most 10 points: from offset 20, a delta of 120 gives
    // 30 and a scale of 1.3.
    const double step = qBound(-10, delta, 10);
    const double offset = m_zoomOffset + step;
    double scale = 1 + offset / 100;
    // Offset, percentage and factor are pinned together, so the next step starts from the limit
    // and not from beyond it.
    if (scale < 0.3) {
        m_zoomOffset = -70;
        m_contentScale = 30;
        scale = 0.3;
    } else if (scale > 1.7) {
        m_zoomOffset = 70;
        m_contentScale = 170;
        scale = 1.7;
    } else {
        m_zoomOffset = offset;
        m_contentScale = 100 * scale;
    }
    CReportScrollContentPainter *painter = m_content->painter();
    painter->setTransformOrigin(QQuickItem::TopLeft);
    painter->setScale(scale);
    // The height in report units that fills the view after scaling: 600 at 150 % gives 400.
    painter->setHeight(height() / m_contentScale * 100);
    // Must follow the change of m_contentScale, which both bars read to get the scaled length.
    m_vertical->setContentGeometry(settings->reportHeight());
    m_horizontal->setContentGeometry(CReportScrollContent::shownWidth(*settings));
}
