#pragma once
#include "cgraphicitem.h"

#include <QStringList>

class CGraphicCloseButton;

// The video player item of a plan camera. Until live video is shown on plans
// it keeps its channel and records the calls it gets; its close button
// hides it.
class CGraphicVideoPlayer : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicVideoPlayer(CGraphicLayout *layout, const QVariantHash &data);

    void setChannel(int channel);
    int channel() const { return channelId; }
    void view();
    void hide();
    QStringList calls() const { return recorded; }
    CGraphicCloseButton *closeButton() const { return close; }

signals:
    void viewed();
    void hided();
    void closed();

private slots:
    void onCloseClicked();

private:
    int channelId = 0;
    QStringList recorded;
    CGraphicCloseButton *close = nullptr;
};
