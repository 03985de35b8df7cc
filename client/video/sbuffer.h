#pragma once

#include "sbufferdata.h"

#include <QDateTime>
#include <QMap>

// Archive chunks of one kind (resolution class, frame rate and payload types)
// waiting to be shown or written, keyed and ordered by their start moment.
struct SBuffer
{
    int dimention = 0;
    int framerate = 0;
    int videotype = 0;
    QMap<QDateTime, SBufferData> chunks;
    int soundtype = 0;
};
