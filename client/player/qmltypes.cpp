#include "cvideoplayer.h"
#include "cvideoplayercontrolpanel.h"
#include "qmltype.h"

// The video player item; its control panel is known to QML as the type of
// the player's `controlPanel`, so that pages can set its switches as a group.
QVector<QmlType> playerQmlTypes()
{
    return {
        { "Tessarin.Video", "VideoPlayer", CVideoPlayer::staticMetaObject.className(),
            [](const char *module, const char *name) {
                qmlRegisterAnonymousType<CVideoPlayerControlPanel>(module, 1);
                qmlRegisterType<CVideoPlayer>(module, 1, 0, name);
            } },
    };
}
