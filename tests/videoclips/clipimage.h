#pragma once

class QImage;

namespace ClipImage {

// The frame index of a test clip's picture as it was drawn on screen: the
// grabbed colours turned back into luma (BT.601 weights), then read as the
// clip's barcode; -1 when the picture holds none.
int read(const QImage &image);

} // namespace ClipImage
