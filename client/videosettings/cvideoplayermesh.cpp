/*
 * Turns mouse drags into cell states, and cell states into a flat boolean array and coloured
 * rectangles. A press copies the cells into a snapshot, and each move starts again from that copy,
 * so just the current rectangle counts. Every such step rebuilds the mask, asks for a repaint and
 * announces the change, while setMask goes the other way, from array to cells. Both directions use
 * the same padded row length, so they agree on where a row begins.
 */
#include "cvideoplayermesh.h"

#include <QCursor>
#include <QMouseEvent>
#include <QSGSimpleRectNode>

#include <cmath>

int meshPaddedRow(int columnCount)
{
    if (columnCount <= 0)
        return 0;
    // Integer division drops the remainder after 7 is added: 10 columns give 17 / 8 * 8 = 16,
    // while 16 columns stay 16.
    return (columnCount + 7) / 8 * 8;
}

CVideoPlayerMesh::CVideoPlayerMesh(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode, and the grid would stay invisible.
    setFlag(ItemHasContents, true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.insert(CVideoPlayerMeshIndex(r, c), false);
    // Cell rectangles are derived from the item's size, so a resize needs new nodes although no
    // cell has changed.
    connect(this, &QQuickItem::widthChanged, this, &QQuickItem::update);
    connect(this, &QQuickItem::heightChanged, this, &QQuickItem::update);
}

CVideoPlayerMesh::~CVideoPlayerMesh() = default;

void CVideoPlayerMesh::setRowCount(int count)
{
    if (rows == count)
        return;
    rows = count;
    update();
    emit rowCountChanged();
}

// Set both counts before the mask: setMask cuts the array into rows with the counts it finds at
// that moment.
void CVideoPlayerMesh::setColumnCount(int count)
{
    if (columns == count)
        return;
    columns = count;
    update();
    emit columnCountChanged();
}

void CVideoPlayerMesh::setMask(const QJsonArray &mask)
{
    // Writing back the array that maskChanged has just announced ends here, so a two-way binding
    // does not loop.
    if (motionMask == mask)
        return;
    motionMask = mask;
    cells.clear();
    const int padded = meshPaddedRow(columns);
    const int size = mask.size();
    int k = 0;
    // k is the start of a row in the flat array. With 10 columns it advances by 16, so row 1,
    // column 2 is read from index 18 and the padding entries 10 to 15 are skipped. A short array
    // ends both loops early; cells it does not reach are absent from the map and count as off.
    for (int r = 0; r < rows && k < size; ++r, k += padded) {
        for (int j = 0; j < padded && j < columns && k + j < size; ++j)
            cells.insert(CVideoPlayerMeshIndex(r, j), mask.at(k + j).isBool() && mask.at(k + j).toBool());
    }
    update();
    emit maskChanged();
}

void CVideoPlayerMesh::clear()
{
    cells.clear();
    snapshot.clear();
    rebuildMask();
    emit maskChanged();
    update();
}

void CVideoPlayerMesh::rebuildMask()
{
    const int padded = meshPaddedRow(columns);
    QJsonArray mask;
    // The result has rows times padded entries, 160 for a 10 by 10 grid; entries past the last
    // column are false.
    for (int r = 0; r < rows; ++r)
        for (int j = 0; j < padded; ++j)
            mask.append(j < columns && cells.value(CVideoPlayerMeshIndex(r, j), false));
    motionMask = mask;
}

QRectF CVideoPlayerMesh::cellRect(int row, int column) const
{
    const qreal cellWidth = width() / columns;
    const qreal cellHeight = height() / rows;
    return QRectF(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
}

void CVideoPlayerMesh::apply(QRectF rect)
{
    // Starting from the state at the press lets cells return to their earlier value when the
    // rectangle shrinks during a drag.
    if (snapshot != cells)
        cells = snapshot;
    // A plain click gives an empty rectangle, which would overlap nothing; one pixel makes it hit
    // the cell under the pointer.
    if (rect.width() == 0)
        rect.setWidth(1);
    if (rect.height() == 0)
        rect.setHeight(1);
    const bool value = button != Qt::RightButton;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRectF overlap = cellRect(r, c).intersected(rect);
            // Touching edges do not count: with cells 10 wide, a click at x = 10 covers 10 to 11
            // and switches column 1 but not column 0.
            if (overlap.width() > 0 && overlap.height() > 0)
                cells.insert(CVideoPlayerMeshIndex(r, c), value);
        }
    }
    rebuildMask();
    update();
    emit maskChanged();
}

void CVideoPlayerMesh::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    event->accept();
    setCursor(QCursor(Qt::SizeAllCursor));
    button = event->button();
    pressed = true;
    pressPoint = currentPoint = QPointF(std::round(event->localPos().x()), std::round(event->localPos().y()));
    // The snapshot must be taken before apply, which copies it back over the cells.
    snapshot = cells;
    apply(QRectF(pressPoint, pressPoint));
}

void CVideoPlayerMesh::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!pressed)
        return;
    currentPoint = QPointF(std::round(event->localPos().x()), std::round(event->localPos().y()));
    apply(QRectF(QPointF(qMin(pressPoint.x(), currentPoint.x()), qMin(pressPoint.y(), currentPoint.y())),
        QPointF(qMax(pressPoint.x(), currentPoint.x()), qMax(pressPoint.y(), currentPoint.y()))));
}

void CVideoPlayerMesh::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    button = Qt::NoButton;
    pressed = false;
    // The cells already hold the result of the last move, so the snapshot can go without any
    // further apply.
    snapshot.clear();
    pressPoint = currentPoint = QPointF();
    setCursor(QCursor(Qt::ArrowCursor));
}

QSGNode *CVideoPlayerMesh::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    // A new tree each time: the software renderer keeps no offset for children
    // swapped under a kept root.
    delete oldNode;
    auto *root = new QSGNode;
    if (rows <= 0 || columns <= 0)
        return root;
    const QColor on(0x6B, 0xC5, 0x7F, 0xA0);
    const QColor off(240, 240, 240, 50);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QRectF cell = cellRect(r, c);
            // Each rectangle is one pixel smaller than its cell, which leaves the grid lines open.
            // The root owns its children, so deleting it on the next paint frees them too.
            root->appendChildNode(new QSGSimpleRectNode(
                QRectF(cell.x(), cell.y(), cell.width() - 1, cell.height() - 1), isOn(r, c) ? on : off));
        }
    }
    return root;
}
