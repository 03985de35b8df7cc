/*
 * Draws the part of a report that is in view and turns presses in the gutter into calls on the
 * engine. paint walks the engine's map from the block at the offset m_display down to the lower
 * edge, then lays the header and level buttons over it. On the way it gathers the group rows whose
 * buttons can be pressed, so press works on what was last painted. updateData must run when the
 * engine or its map is replaced, because the map and the rows are held as plain pointers.
 */
#include "creportscrollcontentpainter.h"

#include "creportbackend.h"
#include "creportmapindex.h"
#include "creportrowindex.h"
#include "creportscrollcontent.h"
#include "creportsettings.h"
#include "creportstyle.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

CReportScrollContentPainter::CReportScrollContentPainter(CReportScrollContent *content)
    : QQuickPaintedItem(content)
    , m_content(content)
{
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    connect(this, &QQuickItem::heightChanged, this, &CReportScrollContentPainter::onHeightChanged);
}

void CReportScrollContentPainter::updateData()
{
    const CReportBackend *source = m_content->source();
    m_map = source ? &source->map() : nullptr;
    m_clickable.clear();
    update();
}

void CReportScrollContentPainter::onDisplayChanged(double point)
{
    if (point == m_display)
        return;
    m_display = point;
    update();
}

void CReportScrollContentPainter::paint(QPainter *painter)
{
    m_clickable.clear();
    if (!m_map || m_map->isEmpty())
        return;
    const CReportBackend *source = m_content->source();
    const double display = m_display;
    const double bottom = display + height();
    const CReportMapIndex *header = source->fixHeader() ? source->headerIndex() : nullptr;
    // The last block that begins at or above the top of the view reaches into it.
    auto it = m_map->upperBound(display);
    // With blocks at 0, 100 and 250 and an offset of 120, upperBound gives 250 and the step back
    // gives 100.
    if (it != m_map->constBegin())
        --it;
    for (; it != m_map->constEnd(); ++it) {
        CReportMapIndex *block = it.value();
        // Stopping at the first block below the view needs map keys that rise with the blocks' y.
        if (block->y() > bottom)
            break;
        if (display > block->y() + block->height())
            continue;
        block->paint(painter, display);
        if (block->type() != CReportMapIndex::GroupRow)
            continue;
        // A node button under the pinned header cannot be clicked.
        if (header && header->height() > block->y() + 13 - display)
            continue;
        // With a header 40 high, an offset of 500 and a row at 520, the button ends at 520 + 13 -
        // 500 = 33, so that row does not get here. The cast relies on the GroupRow test.
        m_clickable.append(static_cast<CReportRowIndex *>(block));
    }
    paintHeader(painter);
}

void CReportScrollContentPainter::paintHeader(QPainter *painter)
{
    const CReportBackend *source = m_content->source();
    if (!source || !source->settings())
        return;
    CReportMapIndex *header = source->headerIndex();
    // Its own y as the offset puts the header at the top of the view; drawn after the blocks, it
    // covers them.
    if (source->fixHeader() && header && m_display > header->y())
        header->paint(painter, header->y());
    const CReportSettings &settings = *source->settings();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(250, 250, 250));
    painter->drawRect(QRect(0, 0, settings.reportOffset() - 1, 23));
    const int groups = settings.groupCount();
    if (groups <= 0)
        return;
    QFont font = painter->font();
    font.setPixelSize(8);
    font.setWeight(75);
    painter->setFont(font);
    painter->setPen(gStyle->borderColor());
    painter->setBrush(Qt::NoBrush);
    // One button more than there are groups: 2 groups give 1, 2 and 3, and press answers the last
    // with viewAll.
    for (int i = 0; i <= groups; ++i) {
        const QRect button(1 + 12 * i, 1, 12, 12);
        painter->drawRect(button);
        painter->drawText(button, Qt::AlignHCenter | Qt::AlignVCenter, QString::number(i + 1));
    }
}

void CReportScrollContentPainter::mousePressEvent(QMouseEvent *event)
{
    press(event->button(), event->localPos());
    event->accept();
}

void CReportScrollContentPainter::press(Qt::MouseButton button, const QPointF &point)
{
    CReportBackend *source = m_content->source();
    if (!source || !source->settings())
        return;
    const CReportSettings &settings = *source->settings();
    const double x = std::floor(point.x() + 0.5);
    const double y = std::floor(point.y() + 0.5);
    if (x >= settings.reportOffset())
        return;
    if (button == Qt::RightButton) {
        m_content->viewLevelsPopup(x, y);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    const int groups = settings.groupCount();
    if (y <= 13 && groups > 0) {
        // The first button whose right edge reaches x wins: x = 20 passes 12 and stops at 24, so
        // viewLevel(1) is called. Beyond the last button the press goes on to the rows.
        for (int i = 0; i <= groups; ++i) {
            if (12 * (i + 1) < x)
                continue;
            if (i < groups)
                source->viewLevel(i);
            else
                source->viewAll();
            return;
        }
    }
    // A copy, because the calls on the engine may lead to updateData, which clears m_clickable
    // during the loop.
    const QList<CReportRowIndex *> rows = m_clickable;
    for (CReportRowIndex *row : rows) {
        if (!row->clicked(x, y))
            continue;
        if (row->collapsed())
            source->collapsed(row);
        else
            source->expanded(row);
        update();
    }
}
