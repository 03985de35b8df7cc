#pragma once
#include <cstdint>

// The frame index of a test clip, painted into the luma plane as a barcode:
// two rows of twelve cells for the high and the low twelve bits of a 24-bit
// index, each row followed by a row of the complement. A reader samples the
// middle of every cell and accepts an index only when each cell and its
// complement differ clearly, so a grey, garbled or half-decoded picture reads
// as no index at all.
namespace ClipBarcode {

constexpr int bits = 24;
constexpr int maximumIndex = (1 << bits) - 1;

// Paints the barcode over the top of a luma plane (at least 64 x 64 pixels).
void paint(uint8_t *luma, int width, int height, int stride, int index);
// The index painted into a luma plane, or -1 when the plane holds none.
int read(const uint8_t *luma, int width, int height, int stride);

} // namespace ClipBarcode
