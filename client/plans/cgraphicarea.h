#pragma once
#include "cgraphicitem.h"

#include <QPointer>

#include "cgraphicareaindicator.h"

// An area of the plan, linked to a zone record, with its visitors indicator
// attached by the scene. The indicator is kept centred in the area until it
// has been shown and moved by hand.
class CGraphicArea : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicArea(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicArea(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);
    ~CGraphicArea() override;

    void setAreaIndicator(CGraphicAreaIndicator *indicator);
    CGraphicAreaIndicator *areaIndicator() const { return indicator; }
    void viewIndicator();
    void updateIndicatorGeometry();
    void search(const QString &text);

    Q_INVOKABLE void setIndicatorVisible(bool visible) override;
    void deleteThis(bool leaveLayer) override;

protected slots:
    void onGeometryChanged();
    void onIndicatorGeometryChanged();

private:
    void storeIndicatorGeometry();

    QPointer<CGraphicAreaIndicator> indicator;
};
