#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QSize>
#include <QString>
#include <QStringList>

// Small encoded clips made with the ffmpeg command, and their packets as the
// video server sends them: one NAL unit or one access unit each.
namespace AnnexBClip {

enum class Codec { H264, H265 };

struct Clip
{
    Codec codec = Codec::H264;
    QSize size;
    QString file;                 // the Annex B elementary stream
    QByteArray stream;            // its bytes
    QByteArrayList nals;          // NAL units with their start codes
    QByteArrayList accessUnits;   // NAL units grouped per picture
};

// Encodes `frames` frames of a moving test picture. `encoderParams` are handed
// to the encoder ("-x264-params" / "-x265-params"); `pixelFormat` picks the
// input sample format (yuv420p10le for 10-bit HEVC). Fails the test on error.
Clip make(const QString &dir, Codec codec, QSize size, int frames,
          const QString &encoderParams = {}, const QString &pixelFormat = QStringLiteral("yuv420p"));

// Like `make`, but the pictures are bars that spell each frame's index in
// luma (see `indexOf`), so a test can tell which frame a decoder showed.
Clip makeIndexed(const QString &dir, Codec codec, QSize size, int frames, const QString &encoderParams = {});
// The index a picture of `makeIndexed` carries (8-bit 4:2:0), -1 if none.
int indexOf(const unsigned char *picture, int width, int height);

// The clip decoded by the ffmpeg command into 8-bit 4:2:0 pictures, one byte
// array of width x height x 3/2 bytes each: the reference a decoder must match.
QByteArrayList reference(const Clip &clip);

QByteArrayList splitNals(const QByteArray &stream);
int nalType(const QByteArray &nal, Codec codec);
QByteArrayList accessUnits(const QByteArrayList &nals, Codec codec);

} // namespace AnnexBClip
