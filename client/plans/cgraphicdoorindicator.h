#pragma once
#include "cgraphicitem.h"

// The bubble of a door that shows the door's latest access event.
class CGraphicDoorIndicator : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicDoorIndicator(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicDoorIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);

    void view();
    void hide();

signals:
    void hided();
    void viewed();
};
