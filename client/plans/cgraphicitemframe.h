#pragma once
#include "cgraphicframe.h"

class CGraphicItem;

// The edit frame of one plan item: dragging it moves the item; a press
// selects the item.
class CGraphicItemFrame : public CGraphicFrame
{
    Q_OBJECT
public:
    CGraphicItemFrame(CGraphicItem *item, CGraphics::FrameType type);

    CGraphicItem *item() const { return planItem; }
    void setRect(const QRectF &rect);
    void setAngle(double angle);

protected:
    bool showing() override;
    void pressed(int x, int y) override;
    void moving(int dx, int dy) override;
    void positionChanged(int dx, int dy) override;

private:
    CGraphicItem *planItem = nullptr;
};
