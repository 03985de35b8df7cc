#pragma once
#include "cgraphicitem.h"

#include <QPointer>

#include "cgraphicplaystopbutton.h"
#include "cgraphicvideopopup.h"

// A camera of the plan, bound to a video channel, with its play/stop button
// and the video player item attached by the scene.
class CGraphicCamera : public CGraphicItem
{
    Q_OBJECT
public:
    CGraphicCamera(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicCamera(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);
    ~CGraphicCamera() override;

    void setVideoPlayer(CGraphicVideoPopup *player);
    CGraphicVideoPopup *videoPlayer() const { return player; }
    CGraphicPlayStopButton *playStopButton() const { return button; }
    // Called by the layer before it releases its items.
    void stopPlayer() {}

    Q_INVOKABLE void setIndicatorVisible(bool visible) override;
    void deleteThis(bool leaveLayer) override;

public slots:
    void viewPlayer();
    void hidePlayer();
    void onPlayerGeometryChanged();

private:
    void createButton();

    QPointer<CGraphicVideoPopup> player;
    QPointer<CGraphicPlayStopButton> button;
};
