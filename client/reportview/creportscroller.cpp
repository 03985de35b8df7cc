/*
 * Turns a content length into a handle length and the handle's position into a scroll position.
 * Drags, track clicks and wheel steps end in scrollAt, which keeps the handle on its track and
 * emits positionChanged; the area then asks scrollPosition. The vertical bar answers in report
 * units, the horizontal one in scaled pixels. m_contentLength is the length after zooming and
 * m_reportLength the one before; both are set before the handle is measured, since measuring can
 * already emit.
 */
#include "creportscroller.h"

#include "creportscrollarea.h"
#include "creportscrollcontent.h"
#include "creportscrollcontentpainter.h"
#include "reportviewlog.h"

#include <QtMath>

CReportScroller::CReportScroller(CReportScrollArea *area, CReportScrollHandle::ScrollerOrientation orientation)
    : QQuickItem(area)
    , m_area(area)
    , m_orientation(orientation)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    m_handle = new CReportScrollHandle(this, orientation);
    m_handle->setPosition(1);
    m_handle->setX(1);
    m_handle->setY(1);
    // Sizes the track first, as the handle's starting length is taken from it.
    parentGeometryChanged();
    if (vertical()) {
        m_handle->setWidth(8);
        m_handle->setHeight(height() - 10);
    } else {
        m_handle->setHeight(8);
        m_handle->setWidth(width() - 10);
    }
    connect(m_handle, &CReportScrollHandle::moved, this, &CReportScroller::handleMoved);
    connect(m_handle, &CReportScrollHandle::hovered, this, &CReportScroller::handleHovered);
    updateHandleRect();
    scrollAt(1);
}

void CReportScroller::parentGeometryChanged()
{
    if (vertical()) {
        setX(m_area->width() - 10);
        setY(0);
        setWidth(10);
        setHeight(m_area->height() - 2);
    } else {
        setX(0);
        setY(m_area->height() - 10);
        setWidth(m_area->width() - 2);
        setHeight(10);
    }
    updateHandleRect();
}

void CReportScroller::updateHandleRect()
{
    // Zero means that no length has been set yet, and it would be a divisor below.
    if (m_contentLength == 0)
        return;
    m_viewLength = vertical() ? m_area->height() : m_area->width();
    m_relation = m_viewLength / m_contentLength;
    // A view of 400 and a content of 1600 give 0.25 * 400 - 10 = 90. Short handles stop at 8, and
    // content that fits is cut to 390.
    const double length = qMin(m_viewLength - 10, qMax(8.0, m_relation * m_viewLength - 10));
    if (vertical())
        m_handle->setHeight(length);
    else
        m_handle->setWidth(length);
    if (length == m_viewLength - 10) {
        // The report fits.
        m_handle->setPosition(1);
        // On the vertical bar 1 is inside the limits, so this emits positionChanged and the report
        // goes back to its top.
        scrollAt(1);
        m_handle->setVisible(false);
    } else {
        m_handle->setVisible(true);
    }
}

void CReportScroller::scrollAt(double position)
{
    double limit = 0;
    if (vertical()) {
        limit = verticalLimit();
    } else {
        limit = width() - (m_handle->width() + 10);
        if (limit < 1) {
            m_handle->setPosition(1);
            m_handle->setWidth(width() - 10);
            return;
        }
    }
    bool clamped = false;
    if (position < 1) {
        position = 1;
        clamped = true;
    } else if (position >= limit) {
        position = limit;
        clamped = true;
    }
    // Pushing on against an end changes nothing, so no signal goes out.
    if (clamped && m_handle->position() == position)
        return;
    m_handle->setPosition(position);
    emit positionChanged();
}

void CReportScroller::handleMoved(double dx, double dy)
{
    scrollAt(m_handle->position() + (vertical() ? dy : dx));
}

double CReportScroller::maxDisplay() const
{
    const double scale = m_area->contentScale() / 100;
    // A report of 2000 in a view of 600 at 150 % shows 400 at once, so 1600 is the largest offset.
    return qMax(0.0, m_reportLength - m_area->height() / scale);
}

double CReportScroller::scrollPosition() const
{
    const double p = m_handle->position() - 1;
    if (!vertical()) {
        double track = m_area->width() - (m_handle->width() + 10);
        if (track == 0)
            track = m_area->width();
        return track == 0 ? 0 : p / track * m_contentLength;
    }
    // The handle's whole travel maps onto the report from its top to where
    // its end meets the bottom of the view, at every zoom.
    const double travel = verticalLimit() - 1;
    if (travel <= 0)
        return 0;
    // In a view of 400 with 1600 of content at 100 %, travel is 305 and the largest offset 1200: a
    // handle at 62 gives 61 / 305 * 1200 = 240.
    return qBound(0.0, p / travel, 1.0) * maxDisplay();
}

void CReportScroller::setContentGeometry(double length)
{
    const double contentLength = length / 100 * m_area->contentScale();
    if (contentLength == m_contentLength)
        return;
    // The report y now at the top of the view (before a zoom changed the scale).
    const double before = vertical() ? m_area->content()->painter()->display() : 0;
    m_contentLength = contentLength;
    m_reportLength = length;
    updateHandleRect();
    if (!vertical())
        return;
    qCDebug(lcReportView).noquote() << "vertical " << m_contentLength;
    // Keep the report y at the top of the view where it was.
    const double travel = verticalLimit() - 1;
    const double maxY = maxDisplay();
    double position = 1;
    // The reverse of scrollPosition: 240 of 1200 puts the handle at 1 + 0.2 * 305 = 62. The cap at
    // 1 serves an offset that a shorter report no longer has.
    if (travel > 0 && maxY > 0)
        position = 1 + qMin(1.0, before / maxY) * travel;
    if (position != m_handle->position()) {
        m_handle->setPosition(position);
        emit positionChanged();
    }
}

void CReportScroller::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // In the track's own coordinates, as the handle's position and length are.
    const double click = vertical() ? event->localPos().y() : event->localPos().x();
    m_lastClick = click;
    const double position = m_handle->position();
    // Clicks beside the handle move it by a fixed 10: with the handle at 62 and 90 long, a click
    // at 200 gives 72 and one at 30 gives 52.
    if (click > position + handleLength() + 2)
        scrollAt(position + 10);
    else if (click < position)
        scrollAt(position - 10);
    event->accept();
}
