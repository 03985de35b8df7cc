/*
 * Lays video cells out in a grid, lets an editor merge and split them, and converts the result to
 * and from JSON. The pool owns one cell per grid position, while layout maps the cells on show to
 * their spans and owns nothing. A new arrangement takes aplyTemplateBegin(), one aplyTemplate()
 * per shown cell and aplyTemplateEnd(), in that order, as in the constructor and fromJson(). Sizes
 * flow one way: item size, line counts, factors and header margin give the row and column tables,
 * and the relayout methods copy these to the shown cells.
 */
#include "cvideogrid.h"

#include "cvideogridcellsselector.h"
#include "cvideogridhorizontalheaders.h"
#include "cvideogriditem.h"
#include "cvideogridverticalheaders.h"
#include "cvideoplayer.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QtGlobal>

namespace {

// Has to equal what headerMargin() returns in edit mode, as the strips are sized by this and the
// cells are placed by that.
const double editMargin = 16;
// The largest grid a stored layout may ask for, as the editor's two-digit
// size fields allow: every cell owns a player.
const int largestCount = 99;

// Pixel sizes and leading edges of rows or columns sharing a length.
void computeGeometry(double length, int count, const QMap<int, double> &factors, double margin,
    QMap<int, double> &sizes, QMap<int, double> &offsets)
{
    sizes.clear();
    offsets.clear();
    if (count < 1)
        return;
    const double base = (length - margin) / count;
    double edge = margin;
    for (int i = 0; i < count; ++i) {
        const double size = base * factors.value(i, 1.0);
        sizes.insert(i, size);
        offsets.insert(i, edge);
        edge += size;
    }
}

double spanLength(const QMap<int, double> &sizes, int first, int count)
{
    double sum = 0;
    // Lines past the last one count as 0, so a span that reaches beyond the grid ends at its
    // border.
    for (int i = first; i < first + count; ++i)
        sum += sizes.value(i, 0.0);
    return sum;
}

QString cellKey(char letter, int value)
{
    return QLatin1Char(letter) + QString::number(value);
}

int intMember(const QJsonObject &object, const QString &key, int fallback)
{
    const QJsonValue value = object.value(key);
    // Far beyond any grid, and still an int.
    return value.isDouble() ? int(qBound(-1e6, value.toDouble(), 1e6)) : fallback;
}

} // namespace

CVideoGrid::CVideoGrid(QQuickItem *parent)
    : QQuickItem(parent)
    , m_selector(new CVideoGridCellsSelector(this))
{
    m_selector->setPosition(QPointF(0, 0));
    m_selector->setSize(size());
    m_selector->setZ(999);
    connect(this, &QQuickItem::widthChanged, this, &CVideoGrid::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CVideoGrid::onHeightChanged);
    updateRows();
    updateColumns();
    // The grid starts as one cell. Its itemCreated goes out before anyone can be connected to the
    // new grid; compliteInit() sends it again for late listeners.
    aplyTemplateBegin(1, 1);
    aplyTemplate(0, 0, 1, 1);
    aplyTemplateEnd();
    relayoutWidths();
    relayoutHeights();
}

CVideoGrid::~CVideoGrid()
{
    layout.clear();
    // The cells go first, while the grid they report to is still whole.
    const Cells cells = pool;
    pool.clear();
    for (CVideoGridItem *cell : cells) {
        cell->disconnect(this);
        delete cell;
    }
    delete m_horizontalHeaders;
    delete m_verticalHeaders;
}

void CVideoGrid::setEditMode(bool value)
{
    if (value == m_editMode)
        return;
    m_editMode = value;
    // Sent before the strips are made or removed: on entering edit mode a direct listener still
    // gets null from horizontalHeaders(), although headerMargin() is already 16.
    emit editModeChanged();
    if (value) {
        m_horizontalHeaders = new CVideoGridHorizontalHeaders(this);
        m_horizontalHeaders->setPosition(QPointF(editMargin, 0));
        m_horizontalHeaders->setSize(QSizeF(width() - editMargin, editMargin));
        m_horizontalHeaders->setHeadersCount(m_columnCount);
        m_verticalHeaders = new CVideoGridVerticalHeaders(this);
        m_verticalHeaders->setPosition(QPointF(0, editMargin));
        m_verticalHeaders->setSize(QSizeF(editMargin, height() - editMargin));
        m_verticalHeaders->setHeadersCount(m_rowCount);
        m_selector->setActive(true);
        connect(m_selector, &CVideoGridCellsSelector::selected, this, &CVideoGrid::onSelected);
        connect(m_selector, &CVideoGridCellsSelector::selectBegin, this, &CVideoGrid::onSelectBegin);
    } else {
        m_horizontalHeaders->deleteLater();
        m_verticalHeaders->deleteLater();
        m_horizontalHeaders = nullptr;
        m_verticalHeaders = nullptr;
        m_selector->setActive(false);
        disconnect(m_selector, &CVideoGridCellsSelector::selected, this, &CVideoGrid::onSelected);
        disconnect(m_selector, &CVideoGridCellsSelector::selectBegin, this, &CVideoGrid::onSelectBegin);
    }
    // The margin has just changed between 0 and 16, so everything that depends on it is computed
    // again; the line tables have to come before the relayouts that read them.
    placeSelector();
    updateRows();
    updateColumns();
    relayoutWidths();
    relayoutHeights();
}

void CVideoGrid::placeSelector()
{
    const double margin = headerMargin();
    m_selector->setPosition(QPointF(margin, margin));
    m_selector->setSize(QSizeF(width() - margin, height() - margin));
}

void CVideoGrid::setFullScreenContainer(QQuickItem *value)
{
    if (value == m_fullScreenContainer)
        return;
    m_fullScreenContainer = value;
    emit fullScreenContainerChanged();
}

// Geometry.

void CVideoGrid::updateRows()
{
    computeGeometry(height(), m_rowCount, rowFactors, headerMargin(), rowHeights, rowOffsets);
}

void CVideoGrid::updateColumns()
{
    computeGeometry(width(), m_columnCount, columnFactors, headerMargin(), columnWidths, columnOffsets);
}

void CVideoGrid::relayoutWidths()
{
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        it.value()->setX(columnOffsets.value(it.key().column, 0.0));
        it.value()->setWidth(qMax(0.0, spanLength(columnWidths, it.key().column, it.key().columnCount)));
    }
}

void CVideoGrid::relayoutHeights()
{
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        it.value()->setY(rowOffsets.value(it.key().row, 0.0));
        it.value()->setHeight(qMax(0.0, spanLength(rowHeights, it.key().row, it.key().rowCount)));
    }
}

void CVideoGrid::showLayout()
{
    for (CVideoGridItem *cell : qAsConst(layout))
        cell->setVisible(true);
    relayoutWidths();
    relayoutHeights();
}

void CVideoGrid::onWidthChanged()
{
    m_selector->setWidth(width() - headerMargin());
    updateColumns();
    relayoutWidths();
}

void CVideoGrid::onHeightChanged()
{
    m_selector->setHeight(height() - headerMargin());
    updateRows();
    relayoutHeights();
}

void CVideoGrid::setRowModificator(int row, double value)
{
    // Kept until the next aplyTemplateBegin(), which clears the factors; a factor for a line
    // outside the grid has no effect.
    rowFactors.insert(row, value);
    updateRows();
    relayoutHeights();
}

void CVideoGrid::setColumnModificator(int column, double value)
{
    columnFactors.insert(column, value);
    updateColumns();
    relayoutWidths();
}

void CVideoGrid::onRowHeightChanged(int, int) {}

void CVideoGrid::onColumnWidthChanged(int, int) {}

// Templates.

CVideoGridItem *CVideoGrid::poolCell(int row, int column) const
{
    return pool.value(CVideoGridIndex(row, column, 1, 1), nullptr);
}

void CVideoGrid::aplyTemplateBegin(int rows, int columns)
{
    m_rowCount = rows;
    m_columnCount = columns;
    rowHeights.clear();
    rowOffsets.clear();
    columnWidths.clear();
    columnOffsets.clear();
    rowFactors.clear();
    columnFactors.clear();
    if (m_horizontalHeaders)
        m_horizontalHeaders->setHeadersCount(columns);
    if (m_verticalHeaders)
        m_verticalHeaders->setHeadersCount(rows);
    layout.clear();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const CVideoGridIndex index(r, c, 1, 1);
            // Positions that the old and the new grid share keep their cells. Going from 2 x 2 to
            // 3 rows of 1 column keeps (0,0) and (1,0), creates (2,0) and drops (0,1) and (1,1).
            if (pool.contains(index))
                continue;
            auto *cell = new CVideoGridItem(index, this);
            cell->setZ(1);
            connect(cell, &CVideoGridItem::positionChanged, this, &CVideoGrid::onItemPositionChanged);
            connect(cell, &CVideoGridItem::calendarClicked, this, &CVideoGrid::onItemCalendarClicked);
            connect(cell, &CVideoGridItem::dimentionsClicked, this, &CVideoGrid::onItemDimentionsClicked);
            pool.insert(index, cell);
            // Direct listeners run in the middle of the rebuild: the layout is empty and the line
            // tables are not computed yet.
            emit itemCreated(cell);
        }
    }
    for (auto it = pool.begin(); it != pool.end();) {
        if (it.key().row >= rows || it.key().column >= columns) {
            it.value()->deleteLater();
            it = pool.erase(it);
        } else {
            ++it;
        }
    }
    updateRows();
    updateColumns();
}

void CVideoGrid::aplyTemplate(int row, int column, int rows, int columns)
{
    // A position outside the grid has no pool cell and is skipped, which drops such entries of a
    // stored layout.
    CVideoGridItem *cell = poolCell(row, column);
    if (!cell)
        return;
    cell->setSelected(false);
    const CVideoGridIndex index(row, column, rows, columns);
    auto it = layout.find(index);
    if (it != layout.end())
        it.value() = cell;
    else
        layout.insert(index, cell);
}

void CVideoGrid::aplyTemplateEnd()
{
    showLayout();
    int z = 10;
    for (auto it = pool.cbegin(); it != pool.cend(); ++it) {
        CVideoGridItem *cell = it.value();
        // Pool keys have a 1 x 1 span, so whether a spanning cell is found in the layout rests on
        // how CVideoGridIndex orders its keys. The last loop of unionItems() uses the same
        // look-up.
        if (layout.contains(it.key())) {
            cell->setZ(z++);
        } else {
            // A cell that is not on show stays in the pool, hidden and without size, so that
            // splitItems() can bring it back.
            cell->setVisible(false);
            cell->setPosition(QPointF(0, 0));
            cell->setSize(QSizeF(0, 0));
            cell->setZ(0);
        }
    }
}

// Selection, split and join.

void CVideoGrid::selectCells(QRectF rect)
{
    // Widens the rectangle until it cuts through no cell. Each growth restarts the pass, since
    // cells already judged may now be touched; it ends because the edges only move outwards to
    // cell borders. Take cells 100 high, the first 100 wide and its right neighbour 200 wide: a
    // drag from (50,10) to (150,50) grows to (0,0)-(150,100), then to (0,0)-(300,100), and both
    // get selected. Cells below only touch the edge, which QRectF::intersects() does not count.
    bool grown = true;
    while (grown) {
        grown = false;
        for (CVideoGridItem *cell : qAsConst(layout)) {
            const QRectF box(cell->x(), cell->y(), cell->width(), cell->height());
            if (!box.intersects(rect)) {
                cell->setSelected(false);
                continue;
            }
            if (box.left() < rect.left() || box.top() < rect.top() || box.right() > rect.right()
                || box.bottom() > rect.bottom()) {
                rect.setLeft(qMin(rect.left(), box.left()));
                rect.setTop(qMin(rect.top(), box.top()));
                rect.setRight(qMax(rect.right(), box.right()));
                rect.setBottom(qMax(rect.bottom(), box.bottom()));
                grown = true;
                break;
            }
            cell->setSelected(true);
        }
    }
}

void CVideoGrid::onSelected(double sx, double sy, double ex, double ey)
{
    const double margin = headerMargin();
    // The selector's origin sits at the margin, so the corner is shifted and the extent stays: in
    // edit mode x from 10 to 60 becomes 26 to 76.
    selectCells(QRectF(sx + margin, sy + margin, ex - sx, ey - sy));
}

void CVideoGrid::onSelectBegin()
{
    for (CVideoGridItem *cell : qAsConst(layout))
        cell->setSelected(false);
}

void CVideoGrid::splitItems()
{
    const Cells old = layout;
    layout.clear();
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        const CVideoGridIndex &key = it.key();
        if (it.value()->selected() && (key.rowCount > 1 || key.columnCount > 1)) {
            // A cell at (1,0) spanning 2 x 2 becomes (1,0), (1,1), (2,0) and (2,1), each shown by
            // its own pool cell. Positions of the span that lie outside the grid have no such cell
            // and are left out.
            for (int r = key.row; r < key.row + key.rowCount; ++r) {
                for (int c = key.column; c < key.column + key.columnCount; ++c) {
                    if (CVideoGridItem *cell = poolCell(r, c))
                        layout.insert(CVideoGridIndex(r, c, 1, 1), cell);
                }
            }
        } else {
            layout.insert(key, it.value());
            it.value()->setSelected(false);
        }
    }
    showLayout();
}

void CVideoGrid::unionItems()
{
    bool any = false;
    for (CVideoGridItem *cell : qAsConst(layout))
        any = any || cell->selected();
    if (!any)
        return;
    const Cells old = layout;
    layout.clear();
    // The minimums start at the last line and the exclusive ends at 1, the least they can be.
    // Selected cells (0,1) of one row and column and (1,1) of one row and two columns give top 0,
    // left 1 and ends 2 and 3: one cell at (0,1) spanning 2 x 2. Unselected cells inside that box
    // are not looked for here; selectCells() leaves none there.
    int top = m_rowCount - 1;
    int left = m_columnCount - 1;
    int bottomEnd = 1;
    int rightEnd = 1;
    for (auto it = old.cbegin(); it != old.cend(); ++it) {
        const CVideoGridIndex &key = it.key();
        if (it.value()->selected()) {
            top = qMin(top, key.row);
            left = qMin(left, key.column);
            bottomEnd = qMax(bottomEnd, key.row + key.rowCount);
            rightEnd = qMax(rightEnd, key.column + key.columnCount);
        } else {
            layout.insert(key, it.value());
        }
    }
    // The top left cell takes over the whole area with its own channel; the channels of the other
    // merged cells are not touched.
    if (CVideoGridItem *cell = poolCell(top, left))
        layout.insert(CVideoGridIndex(top, left, bottomEnd - top, rightEnd - left), cell);
    showLayout();
    for (auto it = pool.cbegin(); it != pool.cend(); ++it) {
        if (!layout.contains(it.key()))
            it.value()->setVisible(false);
    }
}

// Look-ups.

QList<QObject *> CVideoGrid::items() const
{
    // Hidden pool cells are listed too, whereas the item() look-ups search the layout.
    QList<QObject *> cells;
    for (CVideoGridItem *cell : pool)
        cells.append(cell);
    return cells;
}

CVideoGridItem *CVideoGrid::item(const QPoint &point) const
{
    const double margin = headerMargin();
    if (point.x() < margin || point.x() > width() || point.y() < margin || point.y() > height())
        return nullptr;
    for (CVideoGridItem *cell : layout) {
        // Borders are inclusive on both sides, so a point on the line between two cells goes to
        // the one that comes first in key order.
        if (point.x() >= cell->x() && point.x() <= cell->x() + cell->width() && point.y() >= cell->y()
            && point.y() <= cell->y() + cell->height())
            return cell;
    }
    return nullptr;
}

CVideoGridItem *CVideoGrid::item(int row, int column) const
{
    return layout.value(CVideoGridIndex(row, column, 1, 1), nullptr);
}

void CVideoGrid::compliteInit()
{
    for (CVideoGridItem *cell : qAsConst(pool))
        emit itemCreated(cell);
}

// The cells' players.

void CVideoGrid::onItemPositionChanged()
{
    auto *cell = qobject_cast<CVideoGridItem *>(sender());
    if (!cell || !cell->player())
        return;
    if (cell->player()->position() == CVideoPlayer::FullScreen)
        emit fullscreenViewed(cell->player());
    else
        emit normalViewed(cell->player(), cell);
}

void CVideoGrid::onItemCalendarClicked()
{
    if (auto *cell = qobject_cast<CVideoGridItem *>(sender()))
        emit calendarViewed(cell->player());
}

void CVideoGrid::onItemDimentionsClicked()
{
    if (auto *cell = qobject_cast<CVideoGridItem *>(sender()))
        emit dimentionsViewed(cell->player());
}

// The layout format.

QString CVideoGrid::toJson() const
{
    QJsonObject cells;
    for (auto it = layout.cbegin(); it != layout.cend(); ++it) {
        const CVideoGridIndex &key = it.key();
        const CVideoGridItem *cell = it.value();
        QJsonObject member;
        member.insert(QStringLiteral("row"), key.row);
        member.insert(QStringLiteral("rows_count"), key.rowCount);
        member.insert(QStringLiteral("column"), key.column);
        member.insert(QStringLiteral("columns_count"), key.columnCount);
        // An inactive cell is stored as channel 0 without a name, which fromJson() takes as an
        // empty cell.
        member.insert(QStringLiteral("channel"), cell->active() ? cell->channel() : 0);
        member.insert(QStringLiteral("channel_name"), cell->active() ? cell->channelName() : QString());
        cells.insert(cellKey('R', key.row) + cellKey('C', key.column), member);
    }
    QJsonObject rows;
    for (auto it = rowHeights.cbegin(); it != rowHeights.cend(); ++it)
        rows.insert(cellKey('R', it.key()), QJsonObject { { "index", it.key() }, { "height", it.value() } });
    rows.insert(QStringLiteral("count"), m_rowCount);
    QJsonObject columns;
    for (auto it = columnWidths.cbegin(); it != columnWidths.cend(); ++it)
        columns.insert(cellKey('C', it.key()), QJsonObject { { "index", it.key() }, { "width", it.value() } });
    columns.insert(QStringLiteral("count"), m_columnCount);
    const QJsonObject root { { "items", cells }, { "rows", rows }, { "columns", columns } };
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

void CVideoGrid::fromJson(const QString &value)
{
    if (value.isEmpty())
        return;
    // Text that does not parse, or holds anything but a filled object, leaves the grid as it is.
    const QJsonDocument document = QJsonDocument::fromJson(value.toUtf8());
    if (!document.isObject() || document.object().isEmpty())
        return;
    const QJsonObject root = document.object();
    const QJsonObject cells = root.value(QStringLiteral("items")).toObject();
    const QJsonObject rows = root.value(QStringLiteral("rows")).toObject();
    const QJsonObject columns = root.value(QStringLiteral("columns")).toObject();
    // A stored count of 0 or a missing one gives 1, and 500 gives 99.
    const int rowCount = qBound(1, intMember(rows, QStringLiteral("count"), 1), largestCount);
    const int columnCount = qBound(1, intMember(columns, QStringLiteral("count"), 1), largestCount);
    aplyTemplateBegin(rowCount, columnCount);
    for (const QJsonValue &entry : cells) {
        const QJsonObject member = entry.toObject();
        aplyTemplate(intMember(member, QStringLiteral("row"), 0), intMember(member, QStringLiteral("column"), 0),
            intMember(member, QStringLiteral("rows_count"), 0), intMember(member, QStringLiteral("columns_count"), 0));
    }
    aplyTemplateEnd();
    for (const QJsonValue &entry : cells) {
        const QJsonObject member = entry.toObject();
        // Channels are set in a second pass, once the cells have their places; an entry whose
        // position lies outside the grid is skipped again.
        CVideoGridItem *cell
            = poolCell(intMember(member, QStringLiteral("row"), 0), intMember(member, QStringLiteral("column"), 0));
        if (!cell)
            continue;
        const int channel = intMember(member, QStringLiteral("channel"), 0);
        if (channel > 0)
            cell->view(channel, member.value(QStringLiteral("channel_name")).toString());
        else if (cell->active())
            // A reload replaces the previous layout: a cell stored empty
            // stops showing what it showed before.
            cell->onCleared();
    }
    relayoutWidths();
    relayoutHeights();
}
