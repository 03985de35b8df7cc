#pragma once

#include <QByteArrayList>

// One archive chunk: its video packets and its sound blocks, in order.
struct SBufferData
{
    QByteArrayList video;
    QByteArrayList sound;
};
