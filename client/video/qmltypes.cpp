#include "cvideoexporter.h"
#include "qmltype.h"

QVector<QmlType> videoQmlTypes()
{
    return {
        qmlType<CVideoExporter>("Tessarin.Video", "VideoExporter"),
    };
}
