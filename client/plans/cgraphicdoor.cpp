/*
 * Ties a door item to its indicator bubble, its blink timer and its stored data. Channel events go
 * to the bubble, and a geometry change of the bubble is written back into the door's own data. The
 * alarm state drives a timer that toggles the opacity of the door's visual. Until setDoorIndicator
 * has attached a bubble, events and indicator calls have no effect.
 */
#include "cgraphicdoor.h"

#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicscene.h"

#include <QTimer>

CGraphicDoor::CGraphicDoor(CGraphicLayout *layout, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR, data)
{
    init();
}

CGraphicDoor::CGraphicDoor(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data)
    : CGraphicItem(layout, CGraphics::DOOR, uid, data)
{
    init();
}

void CGraphicDoor::init()
{
    blink = new QTimer(this);
    connect(blink, &QTimer::timeout, this, &CGraphicDoor::onTimeout);
    connect(this, &CGraphicItem::dataChanged, this, &CGraphicDoor::onDataChanged);
}

CGraphicDoor::~CGraphicDoor()
{
    blink->disconnect();
    blink->stop();
    if (bubble) {
        bubble->disconnect();
        bubble->deleteThis(true);
    }
}

void CGraphicDoor::setDoorIndicator(CGraphicDoorIndicator *indicator)
{
    bubble = indicator;
    if (!bubble)
        return;
    bubble->hide();
    connect(bubble, &CGraphicItem::geometryChanged, this, &CGraphicDoor::onIndicatorGeometryChanged);
}

void CGraphicDoor::hideIndicator()
{
    if (bubble)
        bubble->hide();
}

void CGraphicDoor::openManager()
{
    if (layout() && layout()->scene())
        layout()->scene()->openDoorManager(this);
}

void CGraphicDoor::setIndicatorVisible(bool visible)
{
    if (!bubble)
        return;
    if (visible)
        bubble->viewEdit();
    else
        bubble->hideEdit();
}

void CGraphicDoor::eventDetected(int channel, const QVariantHash &params)
{
    // Channels of 0 or below are refused first, because a missing channelId also reads as 0
    // through toInt and would otherwise match.
    if (channel <= 0 || !bubble)
        return;
    if (channel != data(QStringLiteral("channelId")).toInt() && channel != data(QStringLiteral("channelId2")).toInt())
        return;
    bubble->view(params);
}

// The key records whether the start and end points are swapped, so every
// change of it swaps them once more.
void CGraphicDoor::onDataChanged(const QString &name)
{
    if (name != QLatin1String("flipVertical") || !geometry())
        return;
    CGraphicGeometry *shape = geometry();
    // The start is saved because setX0 and setY0 overwrite it before the end is set. A door from
    // (10, 20) to (50, 20) becomes (50, 20) to (10, 20), and updateAngle then moves the anchor to
    // x 50 and turns the direction from 0 to 180.
    const int x0 = shape->x0();
    const int y0 = shape->y0();
    shape->setX0(shape->x1());
    shape->setY0(shape->y1());
    shape->setX1(x0);
    shape->setY1(y0);
    shape->updateAngle();
    // Called last, so that the four setters reach listeners as one changed signal.
    shape->fix();
}

void CGraphicDoor::onIndicatorGeometryChanged()
{
    if (!bubble || !bubble->geometry())
        return;
    const CGraphicGeometry *shape = bubble->geometry();
    storeData(QStringLiteral("indicatorX"), shape->x());
    storeData(QStringLiteral("indicatorY"), shape->y());
    storeData(QStringLiteral("indicatorWidth"), shape->width());
    storeData(QStringLiteral("indicatorHeight"), shape->height());
}

void CGraphicDoor::deleteThis(bool leaveLayer)
{
    if (bubble) {
        bubble->hide();
        bubble->deleteThis(true);
        // The bubble lives on until the event loop deletes it, so the pointer is cleared now;
        // otherwise the destructor could dispose of it a second time.
        bubble = nullptr;
    }
    CGraphicItem::deleteThis(leaveLayer);
}

void CGraphicDoor::viewOpen()
{
    if (previewOpen)
        return;
    previewOpen = true;
    if (paintedItem())
        paintedItem()->redraw();
}

void CGraphicDoor::cancelOpen()
{
    if (!previewOpen)
        return;
    previewOpen = false;
    if (paintedItem())
        paintedItem()->redraw();
}

void CGraphicDoor::viewAlarm(bool alarm)
{
    // Repeated calls with the same state must not reset the phase, or the blinking would start
    // over with each repaint.
    if (alarm == alarmShown)
        return;
    alarmShown = alarm;
    phase = 0;
    if (alarm) {
        if (!blink->isActive())
            blink->start(500);
    } else {
        blink->stop();
        // The timer may stop in the half-transparent phase, so full opacity is put back by hand.
        setOpacity(1.0);
    }
}

void CGraphicDoor::onTimeout()
{
    if (!alarmShown)
        return;
    phase = phase == 0 ? 1 : 0;
    setOpacity(phase == 1 ? 0.5 : 1.0);
}

void CGraphicDoor::setOpacity(double value)
{
    if (paintedItem())
        paintedItem()->setOpacity(value);
}
