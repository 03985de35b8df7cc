/*
 * Paints a frame number as light and dark cells and reads it back by comparing each cell with its
 * complement below. paint and read share one layout computed from the picture size, so a picture
 * must be read at the size it was painted.
 */
#include "clipbarcode.h"

namespace ClipBarcode {
namespace {

constexpr int cellsPerRow = bits / 2;
constexpr uint8_t dark = 16;
constexpr uint8_t light = 235;
// Least difference between a cell and its complement that counts as a bit.
constexpr int contrast = 60;

struct Layout
{
    int left, cell, top, row;
};

Layout layout(int width, int height)
{
    const int margin = width / 16;
    return { margin, (width - 2 * margin) / cellsPerRow, height / 20, height / 10 };
}

// Bit of the index shown by a cell: row 0 holds bits 23..12, row 2 bits 11..0.
bool bitOf(int index, int pair, int cell)
{
    const int bit = (pair == 0 ? bits - 1 : cellsPerRow - 1) - cell;
    return (index >> bit) & 1;
}

int average(const uint8_t *luma, int stride, int x0, int y0, int w, int h)
{
    long sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            sum += luma[y * stride + x];
    return int(sum / (long(w) * h));
}

} // namespace

void paint(uint8_t *luma, int width, int height, int stride, int index)
{
    const Layout at = layout(width, height);
    for (int row = 0; row < 4; ++row) {
        const int pair = row / 2;
        const bool complement = row % 2;
        for (int cell = 0; cell < cellsPerRow; ++cell) {
            // Rows 1 and 3 flip the bit, so each cell pair has one light and one dark half.
            const bool on = bitOf(index, pair, cell) != complement;
            const int x0 = at.left + cell * at.cell;
            const int y0 = at.top + row * at.row;
            for (int y = y0; y < y0 + at.row; ++y)
                for (int x = x0; x < x0 + at.cell; ++x)
                    luma[y * stride + x] = on ? light : dark;
        }
    }
}

int read(const uint8_t *luma, int width, int height, int stride)
{
    // At 64 x 64 a cell is 4 x 6 pixels and its sample 2 x 3; much smaller sizes would leave
    // average nothing to divide by.
    if (!luma || width < 64 || height < 64 || stride < width)
        return -1;
    const Layout at = layout(width, height);
    int index = 0;
    for (int pair = 0; pair < 2; ++pair) {
        for (int cell = 0; cell < cellsPerRow; ++cell) {
            // Skips a quarter cell on each side, where scaling or compression blurs the edges.
            const int x0 = at.left + cell * at.cell + at.cell / 4;
            const int y0 = at.top + 2 * pair * at.row + at.row / 4;
            const int plain = average(luma, stride, x0, y0, at.cell / 2, at.row / 2);
            const int inverse = average(luma, stride, x0, y0 + at.row, at.cell / 2, at.row / 2);
            const int difference = plain - inverse;
            // Clean cells differ by 219 and flat grey by 0; one unclear cell rejects the whole
            // index.
            if (difference > -contrast && difference < contrast)
                return -1;
            // The highest bit comes first, matching bitOf: index 5 ends in light, dark, light.
            index = (index << 1) | (difference > 0 ? 1 : 0);
        }
    }
    return index;
}

} // namespace ClipBarcode
