/*
 * Passes an engine's report on to the painter and the scroll bars. When the engine signals an
 * update or a new geometry, the painter is refreshed and the report's unscaled size goes out
 * through contentGeometryChanged. Vertical offsets reach the painter through displayChanged.
 */
#include "creportscrollcontent.h"

#include "creportbackend.h"
#include "creportscrollarea.h"
#include "creportscrollcontentpainter.h"
#include "creportsettings.h"

double CReportScrollContent::shownWidth(const CReportSettings &settings)
{
    return settings.reportOffset() + settings.reportWidth();
}

CReportScrollContent::CReportScrollContent(CReportScrollArea *area)
    : QQuickItem(area)
    , m_area(area)
{
    m_painter = new CReportScrollContentPainter(this);
    m_painter->setPosition(QPointF(0, 0));
    m_painter->setSize(size());
    connect(this, &CReportScrollContent::displayChanged, m_painter, &CReportScrollContentPainter::onDisplayChanged);
    connect(this, &QQuickItem::widthChanged, this, &CReportScrollContent::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CReportScrollContent::onHeightChanged);
    emit displayChanged(0);
}

void CReportScrollContent::setSource(CReportBackend *source)
{
    // The engine is not owned and must still exist here. Without the disconnect the old engine
    // would keep refreshing the view, and binding the same one twice would double its signals.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (!source) {
        m_painter->updateData();
        m_painter->setWidth(0);
        m_painter->update();
        return;
    }
    connect(source, &CReportBackend::updated, this, &CReportScrollContent::update);
    connect(source, &CReportBackend::geometryChanged, this, &CReportScrollContent::onGeometryChanged);
    update();
}

void CReportScrollContent::viewLevelsPopup(double x, double y)
{
    if (m_source && m_source->settings())
        emit m_area->viewLevelsPopup(x, y, m_source->settings()->groupCount());
}

// Hides QQuickItem::update: called on this class, it fetches the map again and resizes the painter
// besides repainting.
void CReportScrollContent::update()
{
    const CReportSettings *settings = m_source ? m_source->settings() : nullptr;
    if (!settings)
        return;
    m_painter->updateData();
    emit contentGeometryChanged(shownWidth(*settings), settings->reportHeight());
    m_painter->setWidth(shownWidth(*settings));
    m_painter->update();
}

void CReportScrollContent::onGeometryChanged()
{
    const CReportSettings *settings = m_source ? m_source->settings() : nullptr;
    if (!settings)
        return;
    // The larger of two widths: a report 1000 wide at 50 % comes to 500, so an item 800 wide gives
    // 800.
    const double width = qMax(this->width(), shownWidth(*settings) * m_area->contentScale() / 100);
    emit contentGeometryChanged(shownWidth(*settings), settings->reportHeight());
    m_painter->setWidth(width);
    m_painter->update();
}

void CReportScrollContent::onWidthChanged()
{
    const CReportSettings *settings = m_source ? m_source->settings() : nullptr;
    // With a report the painter takes the report's width, whatever the view's; without one it
    // fills the item.
    m_painter->setWidth(settings ? shownWidth(*settings) : width());
}

void CReportScrollContent::onHeightChanged()
{
    m_painter->setHeight(height());
}
