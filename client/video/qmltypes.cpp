#include "caudioplayer.h"
#include "cvideoexporter.h"
#include "cvideoview.h"
#include "qmltype.h"

// The native items of the video engine.
QVector<QmlType> videoQmlTypes()
{
    return {
        qmlType<CVideoView>("Tessarin.Video", "VideoView"),
        qmlType<CVideoExporter>("Tessarin.Video", "VideoExporter"),
        qmlType<CAudioPlayer>("Tessarin.Video", "AudioPlayer"),
    };
}
