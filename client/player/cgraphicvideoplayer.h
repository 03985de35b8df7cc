#pragma once
#include "cgraphicvideopopup.h"


class CVideoPlayer;
class CGraphicPlayerDecorator;

// The popup of a plan camera with the camera's live picture: a realtime
// video player on the plan's server, inset 2 px into a dark frame, without
// the panel's position, calendar and settings controls.
class CGraphicVideoPlayer : public CGraphicVideoPopup
{
    Q_OBJECT
public:
    CGraphicVideoPlayer(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicVideoPlayer(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);
    ~CGraphicVideoPlayer() override;

    // Makes the plan scenes create this popup for their cameras.
    static void install();

    void setChannel(int channel) override;
    CVideoPlayer *videoPlayer() const { return player; }
    CGraphicPlayerDecorator *decorator() const { return frame; }

protected:
    void play() override;
    void stop() override;

protected slots:
    void onPaintItemWidthChanged();
    void onPaintItemHeightChanged();

private:
    void build();

    CVideoPlayer *player = nullptr;
    CGraphicPlayerDecorator *frame = nullptr;
};
