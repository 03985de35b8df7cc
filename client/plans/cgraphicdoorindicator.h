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
    // The latest access event shown in the bubble.
    QVariantHash params() override { return event; }
    void setParams(const QVariantHash &params);

signals:
    void hided();
    void viewed();

private:
    QVariantHash event;
};
