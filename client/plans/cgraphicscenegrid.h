#pragma once
#include <QQuickPaintedItem>

// The snap grid of a plan: draws its lines while the plan is edited and
// rounds dragged positions to whole cells while snapping is on.
class CGraphicSceneGrid : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize NOTIFY cellSizeChanged)
    Q_PROPERTY(bool cellBinding READ cellBinding WRITE setCellBinding NOTIFY cellBindingChanged)
public:
    CGraphicSceneGrid(QQuickItem *parent, bool viewGrid);

    int cellSize() const { return cell; }
    // A size below 1 is refused: the grid keeps its cell.
    void setCellSize(int size);
    bool cellBinding() const { return binding; }
    void setCellBinding(bool flag);
    bool viewGrid() const { return linesShown; }
    void setViewGrid(bool flag);

    Q_INVOKABLE int refinePoint(int value) const;

    void paint(QPainter *painter) override;

signals:
    void cellSizeChanged();
    void cellBindingChanged();

private:
    int cell = 15;
    bool binding = true;
    bool linesShown = true;
};
