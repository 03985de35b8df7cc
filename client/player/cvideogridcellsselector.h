#pragma once
#include <QPointF>
#include <QPointer>
#include <QQuickItem>

class CVideoGrid;
class CVideoGridCellSelectorIndicator;

// The rubber band over the grid's cells in edit mode. It takes no mouse
// buttons itself: the players beneath forward their presses and drags, and
// the band is reported to the grid, which selects whole cells.
class CVideoGridCellsSelector : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoGridCellsSelector(CVideoGrid *grid);

    void setActive(bool value);
    bool isActive() const { return active; }
    CVideoGridCellSelectorIndicator *indicator() const { return m_indicator; }

signals:
    void selected(double sx, double sy, double ex, double ey);
    void selectBegin();

public slots:
    void onMousePressed(double dx, double dy);
    void onMouseMoved(double dx, double dy);
    void onMouseReleased(double dx, double dy);

private:
    QPointF mapFromSender(double dx, double dy) const;

    CVideoGridCellSelectorIndicator *m_indicator;
    QPointer<CVideoGrid> grid;
    bool active = false;
    QPointF start;
    QPointF end;
};
