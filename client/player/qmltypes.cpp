#include "cvideoplayer.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideoplayertimeline.h"
#include "cmjpgplayer.h"
#include "cvideopreview.h"
#include "qmltype.h"

// The video player item with its preview card, day timeline and control
// panel; the panel is also the type of the player's `controlPanel`, so that
// pages can set its switches as a group; the Motion-JPEG player.
QVector<QmlType> playerQmlTypes()
{
    return {
        qmlType<CVideoPreview>("Tessarin.Video", "VideoPreview"),
        qmlType<CVideoPlayer>("Tessarin.Video", "VideoPlayer"),
        qmlType<CVideoPlayerTimeline>("Tessarin.Video", "VideoPlayerTimeline"),
        qmlType<CVideoPlayerControlPanel>("Tessarin.Video", "VideoPlayerControlPanel"),
        qmlType<CMJPGPlayer>("Tessarin.Video", "MJPGPlayer"),
    };
}
