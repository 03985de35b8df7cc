/*
 * Turns a grabbed picture into a tightly packed plane of rounded luma bytes and returns what
 * ClipBarcode::read finds in it.
 */
#include "clipimage.h"

#include "clipbarcode.h"

#include <QImage>

#include <cmath>
#include <vector>

int ClipImage::read(const QImage &grabbed)
{
    // One known 32-bit layout lets the loop read each scan line as QRgb values, whatever format
    // the grab had.
    const QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    std::vector<uint8_t> luma(size_t(image.width() * image.height()));
    for (int row = 0; row < image.height(); ++row) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int col = 0; col < image.width(); ++col)
            luma[size_t(row * image.width() + col)] = uint8_t(
                std::lround(0.299 * qRed(line[col]) + 0.587 * qGreen(line[col]) + 0.114 * qBlue(line[col])));
    }
    return ClipBarcode::read(luma.data(), image.width(), image.height(), image.width());
}
