#pragma once
#include "creportscrollhandle.h"

#include <QQuickItem>

class CReportScrollArea;

// One painted scroll bar track of the report view, vertical or horizontal,
// with its handle.
class CReportScroller : public QQuickItem
{
    Q_OBJECT
public:
    CReportScroller(CReportScrollArea *area, CReportScrollHandle::ScrollerOrientation orientation);

    CReportScrollHandle::ScrollerOrientation orientation() const { return m_orientation; }
    CReportScrollHandle *handle() const { return m_handle; }
    // Vertical: the report y at the top of the view, from 0 to the report
    // height less the view height in report units. Horizontal: the content's
    // shift to the left.
    double scrollPosition() const;
    double relation() const { return m_relation; }
    double contentLength() const { return m_contentLength; }
    void scrollAt(double position);
    void scroll(double delta) { scrollAt(m_handle->position() + delta); }
    void updateHandleRect();
    void updateGeometry() { parentGeometryChanged(); }
    // A new report length along this bar, in report units.
    void setContentGeometry(double length);

signals:
    void positionChanged();

public slots:
    void parentGeometryChanged();
    void handleMoved(double dx, double dy);
    void handleHovered(bool) { }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool vertical() const { return m_orientation == CReportScrollHandle::Vertical; }
    double handleLength() const { return vertical() ? m_handle->height() : m_handle->width(); }
    // The handle's highest position on a vertical track.
    double verticalLimit() const { return height() - 2 - m_handle->height(); }
    // The largest display position: the report height less the view height in report units.
    double maxDisplay() const;

    CReportScrollHandle *m_handle = nullptr;
    double m_contentLength = 0;
    double m_reportLength = 0;
    double m_viewLength = 0;
    double m_relation = 0;
    double m_lastClick = 0;
    CReportScrollArea *m_area;
    CReportScrollHandle::ScrollerOrientation m_orientation;
};
