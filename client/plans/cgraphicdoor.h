#pragma once
#include "cgraphicitem.h"

#include <QPointer>

#include "cgraphicdoorindicator.h"

class QTimer;

// A door of the plan, bound to one or two access channels, with its bubble
// (the door indicator) attached by the scene. It blinks while its channels
// report an alarm and shows every event of its channels in the bubble.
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
    // Hands the door to the scene, which asks the pages for the door manager.
    void openManager();

    Q_INVOKABLE void setIndicatorVisible(bool visible) override;
    void deleteThis(bool leaveLayer) override;
    // The open preview of the editor: a door without a known door state is drawn open.
    bool isViewOpen() const { return previewOpen; }
    void viewOpen();
    void cancelOpen();
    // Told on every paint whether the door's state is an alarm.
    void viewAlarm(bool alarm);
    bool isAlarmShown() const { return alarmShown; }
    int blinkPhase() const { return phase; }
    QTimer *blinkTimer() const { return blink; }

public slots:
    void eventDetected(int channel, const QVariantHash &params);

protected slots:
    void onDataChanged(const QString &name);
    void onIndicatorGeometryChanged();
    void onTimeout();

private:
    void init();
    void setOpacity(double value);

    QPointer<CGraphicDoorIndicator> bubble;
    QTimer *blink = nullptr;
    bool previewOpen = false;
    bool alarmShown = false;
    int phase = 0;
};
