#pragma once
#include "cgraphicitem.h"

#include <QStringList>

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
    // The search flash phase, 0 or 1.
    int step() const { return flashStep; }
    void setStep(int value);
    // The visitors shown: names and photos (hexadecimal bytes).
    int visitorsCount() const { return names.size(); }
    QString visitorName(int index) const { return names.value(index); }
    QString visitorPhoto(int index) const { return photos.value(index); }
    void setVisitors(const QStringList &visitorNames, const QStringList &visitorPhotos);

signals:
    void hided();
    void viewed();

private:
    CGraphicArea *owner = nullptr;
    bool viewedFlag = false;
    QStringList names;
    QStringList photos;
    int flashStep = 0;
};
