#pragma once
#include "cgraphicitem.h"

#include <QPointer>

class CGraphicArea;
#include "cvisitsmodel.h"
class QTimer;

// The small box of an area that shows who is inside its zone, flashes while
// a search matches one of them and asks for the area's popup when clicked.
class CGraphicAreaIndicator : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicAreaIndicator(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicAreaIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);

    void setArea(CGraphicArea *area) { owner = area; }
    CGraphicArea *area() const { return owner; }
    // Not owned: the model goes with its visits list and the indicator then has none.
    void setModel(CVisitsModel *model);
    CVisitsModel *model() const { return visits; }
    void view();
    void hide();
    bool isView() const { return viewedFlag; }
    // A press at (x, y) in scene coordinates.
    void click(int x, int y);
    void search(const QString &text);
    // The search flash phase: 1 while highlighted.
    int step() const;
    int visitorsCount() const;
    QString visitorName(int row) const;
    // The photo as hexadecimal text.
    QByteArray visitorPhoto(int row) const;
    QTimer *flashTimer() const { return flash; }

signals:
    void hided();
    void viewed();

private slots:
    void onTimeout();

private:
    void repaintShown();

    CGraphicArea *owner = nullptr;
    QPointer<CVisitsModel> visits;
    QTimer *flash = nullptr;
    bool viewedFlag = false;
    bool matched = false;
    int flashStep = 0;
};
