#pragma once
#include <QByteArray>

// Rewrites the sequence parameter sets of test clips to claim another
// picture size, for the tests of streams that declare pictures too large to
// decode. Handles the layouts the clip encoders write (H.264 baseline and
// main, H.265 with one temporal layer); anything else gives an empty result.
namespace ClipSizeClaim {

// The H.264 SPS (start code and header included) claiming width x height macroblocks.
QByteArray h264Sps(const QByteArray &sps, int widthMbs, int heightMbs);
// The H.265 SPS (start code and header included) claiming width x height luma
// samples, with no conformance window.
QByteArray h265Sps(const QByteArray &sps, int width, int height);
// Annex B bytes with every SPS among their NAL units rewritten; `codec` is
// the payload type (96 H.264 with the size in macroblocks, 98 H.265 in samples).
QByteArray accessUnit(const QByteArray &bytes, int codec, int width, int height);

} // namespace ClipSizeClaim
