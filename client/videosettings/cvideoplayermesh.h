#pragma once
#include "cvideoplayermeshindex.h"

#include <QJsonArray>
#include <QMap>
#include <QPointF>
#include <QQuickItem>
#include <QRectF>

// The padded row length of a motion mask: the column count rounded up to a
// multiple of 8.
int meshPaddedRow(int columnCount);

// The cell grid of the motion detector laid over a live picture: a left drag
// switches the cells under its rectangle on, a right drag off. The grid's
// state travels as the motion mask, rows of booleans padded to multiples of 8.
class CVideoPlayerMesh : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int rowCount READ rowCount WRITE setRowCount NOTIFY rowCountChanged)
    Q_PROPERTY(int columnCount READ columnCount WRITE setColumnCount NOTIFY columnCountChanged)
    Q_PROPERTY(QJsonArray mask READ mask WRITE setMask NOTIFY maskChanged)
public:
    explicit CVideoPlayerMesh(QQuickItem *parent = nullptr);
    ~CVideoPlayerMesh() override;

    int rowCount() const { return rows; }
    void setRowCount(int count);
    int columnCount() const { return columns; }
    void setColumnCount(int count);
    QJsonArray mask() const { return motionMask; }
    void setMask(const QJsonArray &mask);
    bool isOn(int row, int column) const { return cells.value(CVideoPlayerMeshIndex(row, column), false); }

    Q_INVOKABLE void clear();

signals:
    void rowCountChanged();
    void columnCountChanged();
    void maskChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF cellRect(int row, int column) const;
    void apply(QRectF rect);
    void rebuildMask();

    int rows = 10;
    int columns = 10;
    QMap<CVideoPlayerMeshIndex, bool> cells;
    QMap<CVideoPlayerMeshIndex, bool> snapshot;
    QJsonArray motionMask;
    Qt::MouseButton button = Qt::NoButton;
    bool pressed = false;
    QPointF pressPoint;
    QPointF currentPoint;
};
