#pragma once
#include "cgraphicitem.h"

#include <QPointer>

#include "cgraphicdoorindicator.h"

// A door of the plan, bound to one or two access channels, with its bubble
// (the door indicator) attached by the scene.
class CGraphicDoor : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicDoor(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicDoor(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);
    ~CGraphicDoor() override;

    void setDoorIndicator(CGraphicDoorIndicator *indicator);
    CGraphicDoorIndicator *doorIndicator() const { return bubble; }
    void hideIndicator();
    void openManager();

    void deleteThis(bool leaveLayer) override;
    // The open preview: a door without a known door state is drawn open.
    bool isViewOpen() const { return previewOpen; }
    void setViewOpen(bool open);
    // Told on every paint whether the door's state is an alarm.
    void viewAlarm(bool alarm) { alarmShown = alarm; }
    bool isAlarmShown() const { return alarmShown; }

public slots:
    void eventDetected(int channel, const QVariantHash &params);

protected slots:
    void onIndicatorGeometryChanged();

private:
    QPointer<CGraphicDoorIndicator> bubble;
    bool previewOpen = false;
    bool alarmShown = false;
};
