#pragma once

#include "cvideoclip.h"

#include <QByteArrayList>
#include <QString>

// What the ffmpeg command makes of a test clip: the independent decoding a
// packet decoder must match picture for picture.
namespace ClipReference {

// The packets written out as one elementary stream and decoded by the ffmpeg
// command into 8-bit 4:2:0 pictures of width x height x 3/2 bytes each.
QByteArrayList decode(const QString &dir, const SClipSpec &spec, const QVector<SClipPacket> &packets);

// An HEVC clip of the moving test picture made by the ffmpeg command, as its
// NAL units: for what the clip encoder does not make (10-bit samples, slices).
QVector<QByteArray> ffmpegHevc(const QString &dir, int width, int height, int frames,
                               const QString &pixelFormat, const QString &encoderParams);

} // namespace ClipReference
