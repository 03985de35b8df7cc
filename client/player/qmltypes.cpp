#include "cvideoplayer.h"
#include "qmltype.h"

// The video player item.
QVector<QmlType> playerQmlTypes()
{
    return {
        qmlType<CVideoPlayer>("Tessarin.Video", "VideoPlayer"),
    };
}
