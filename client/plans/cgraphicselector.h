#pragma once
#include "cgraphicframe.h"

#include <QList>

class CGraphicItem;

// The rubber-band frame of the scene with the items it selected; dragging it
// moves them all.
class CGraphicSelector : public CGraphicFrame
{
    Q_OBJECT
public:
    explicit CGraphicSelector(QQuickItem *scene);

    void select(const QList<CGraphicItem *> &items);
    void selectItem(CGraphicItem *item);
    void deselectItem(CGraphicItem *item);
    void deselectAll();
    QList<CGraphicItem *> items() const { return selected; }
    int selectCount() const { return selected.size(); }
    void updateRect();

protected:
    bool showing() override { return true; }
    void pressed(int, int) override {}
    void moving(int dx, int dy) override;
    void positionChanged(int, int) override {}

private:
    QList<CGraphicItem *> selected;
};
