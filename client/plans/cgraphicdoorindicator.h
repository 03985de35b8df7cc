#pragma once
#include "cgraphicitem.h"

#include <QDateTime>

class QTimer;

// The bubble of a door that shows the door's latest access event for eight
// seconds, or stays shown and empty while the editor holds it.
class CGraphicDoorIndicator : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicDoorIndicator(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicDoorIndicator(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);

    void view(const QVariantHash &event);
    void view();
    void viewEdit();
    void hide();
    void hideEdit();
    // The access event shown in the bubble.
    QVariantHash params() override { return shown; }
    QDateTime expiry() const { return expiresAt; }
    bool isHeld() const { return held; }
    QTimer *checkTimer() const { return check; }

    // The clock the bubble reads "now" from; null restores the system clock.
    static void setClock(QDateTime (*clock)());

signals:
    void hided();
    void viewed();

private slots:
    void timeout();

private:
    static QDateTime now();

    QVariantHash shown;
    QDateTime expiresAt;
    QTimer *check = nullptr;
    bool held = false;
};
