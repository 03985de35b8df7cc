#include "cvideoplayer.h"
#include "cvideoplayercontrolpanel.h"
#include "cvideoplayertimeline.h"
#include "cmjpgplayer.h"
#include "cvideopreview.h"
#include "cvideochanneldragdelegate.h"
#include "cvideogrid.h"
#include "cvideogriditem.h"
#include "qmltype.h"

// The video player item with its preview card, day timeline and control
// panel; the panel is also the type of the player's `controlPanel`, so that
// pages can set its switches as a group; the Motion-JPEG player; the
// observer grid, its cells and the channel entry dragged onto it.
QVector<QmlType> playerQmlTypes()
{
    return {
        qmlType<CVideoPreview>("Tessarin.Video", "VideoPreview"),
        qmlType<CVideoPlayer>("Tessarin.Video", "VideoPlayer"),
        qmlType<CVideoPlayerTimeline>("Tessarin.Video", "VideoPlayerTimeline"),
        qmlType<CVideoPlayerControlPanel>("Tessarin.Video", "VideoPlayerControlPanel"),
        qmlType<CMJPGPlayer>("Tessarin.Video", "MJPGPlayer"),
        qmlType<CVideoGrid>("Tessarin.Video", "VideoGrid"),
        qmlType<CVideoGridItem>("Tessarin.Video", "VideoGridItem"),
        qmlType<CVideoChannelDragDelegate>("Tessarin.Video", "VideoChannelDragDelegate"),
    };
}
