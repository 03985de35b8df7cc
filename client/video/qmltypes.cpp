/*
 * Lists the QML registrations of the video items, two through the shared template and the player
 * through an entry of its own, because a second type has to be registered along with it.
 */
#include "cvideoexporter.h"
#include "cvideoplayer.h"
#include "cvideoview.h"
#include "qmltype.h"

// The native items of the video engine.
QVector<QmlType> videoQmlTypes()
{
    return {
        qmlType<CVideoView>("Tessarin.Video", "VideoView"),
        qmlType<CVideoExporter>("Tessarin.Video", "VideoExporter"),
        { "Tessarin.Video", "VideoPlayer", CVideoPlayer::staticMetaObject.className(),
            [](const char *module, const char *name) {
                qmlRegisterAnonymousType<CVideoPlayerControlPanel>(module, 1); // its group controlPanel
                qmlRegisterType<CVideoPlayer>(module, 1, 0, name);
            } },
    };
}
