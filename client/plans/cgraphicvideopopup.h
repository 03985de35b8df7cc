#pragma once
#include "cgraphicitem.h"

#include <functional>

class CGraphicCloseButton;

// The popup of a plan camera (item type 9): a frame that the camera shows
// and hides, with a close button. The plans know nothing of video; the
// video player installs a factory that makes popups holding a live player.
// Without a factory the scene makes plain popups, which only keep their
// channel.
class CGraphicVideoPopup : public CGraphicItem
{
    Q_OBJECT
public:
    using Factory = std::function<CGraphicVideoPopup *(CGraphicLayout *, const QVariantHash &)>;

    CGraphicVideoPopup(CGraphicLayout *layout, const QVariantHash &data);
    CGraphicVideoPopup(CGraphicLayout *layout, const QUuid &uid, const QVariantHash &data);

    // Set once by the program before any plan is loaded; an empty one
    // brings back the plain popup.
    static void setFactory(Factory factory);
    static CGraphicVideoPopup *create(CGraphicLayout *layout, const QVariantHash &data);

    virtual void setChannel(int channel);
    int channel() const { return channelId; }
    void view();
    void hide();
    QVariantHash params() override;
    CGraphicCloseButton *closeButton() const { return close; }

signals:
    void viewed();
    void hided();
    void closed();

protected:
    // What the shown popup does: start and stop its picture.
    virtual void play() {}
    virtual void stop() {}

protected slots:
    void onNeedClose();

private:
    void build();

    int channelId = 0;
    CGraphicCloseButton *close = nullptr;
};
