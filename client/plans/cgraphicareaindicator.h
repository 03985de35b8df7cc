#pragma once
#include "cgraphicitem.h"

class CGraphicArea;

// The small box of an area that shows its visitors.
class CGraphicAreaIndicator : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicAreaIndicator(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicAreaIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);

    void setArea(CGraphicArea *area) { owner = area; }
    CGraphicArea *area() const { return owner; }
    void view();
    void hide();
    bool isView() const { return viewedFlag; }
    void click(int x, int y);

signals:
    void hided();
    void viewed();

private:
    CGraphicArea *owner = nullptr;
    bool viewedFlag = false;
};
