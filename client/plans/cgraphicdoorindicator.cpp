/*
 * Shows a door event in a bubble and takes it away once its time has passed. Viewing an event sets
 * an expiry eight seconds ahead, and a timer that ticks every second hides the bubble after that,
 * unless the editor holds it.
 */
#include "cgraphicdoorindicator.h"

#include "cgraphicpainteditem.h"

#include <QTimer>

namespace {

// Shared by all bubbles, so replacing the clock affects each of them.
QDateTime (*clockNow)() = nullptr;

} // namespace

CGraphicDoorIndicator::CGraphicDoorIndicator(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicDoorIndicator(layout, QUuid::createUuid(), data)
{
}

CGraphicDoorIndicator::CGraphicDoorIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR_INDICATOR, uid, data)
    , expiresAt(now())
{
    setSizeLimits(110, 30, 300, 70);
    check = new QTimer(this);
    connect(check, &QTimer::timeout, this, &CGraphicDoorIndicator::timeout);
    check->start(1000);
}

void CGraphicDoorIndicator::setClock(QDateTime (*clock)())
{
    clockNow = clock;
}

QDateTime CGraphicDoorIndicator::now()
{
    return clockNow ? clockNow() : QDateTime::currentDateTime();
}

void CGraphicDoorIndicator::view(const QVariantHash &event)
{
    expiresAt = now().addSecs(8);
    shown = event;
    setPiecesVisible(true);
    emit viewed();
}

void CGraphicDoorIndicator::view()
{
    // The expiry is not renewed here, so an empty bubble that is not held can vanish at the next
    // tick.
    shown.clear();
    setPiecesVisible(true);
    emit viewed();
}

void CGraphicDoorIndicator::viewEdit()
{
    held = true;
    view();
}

void CGraphicDoorIndicator::hide()
{
    setPiecesVisible(false);
    shown.clear();
    emit hided();
}

void CGraphicDoorIndicator::hideEdit()
{
    held = false;
    hide();
}

void CGraphicDoorIndicator::timeout()
{
    // The visibility test keeps a bubble that is already hidden from emitting hided at every tick.
    if (!held && expiresAt < now() && paintedItem() && paintedItem()->isVisible())
        hide();
}
