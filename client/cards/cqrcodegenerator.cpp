#include "cqrcodegenerator.h"

namespace {

qrcodegen::QrCode encode(const QString &text, qrcodegen::QrCode::Ecc ecc)
{
    return qrcodegen::QrCode::encodeText(text.toUtf8().constData(), ecc);
}

} // namespace

CQrCodeGenerator::CQrCodeGenerator(QObject *parent)
    : QObject(parent)
{
}

QImage CQrCodeGenerator::generateQr(const QString &text, ushort size, ushort border, qrcodegen::QrCode::Ecc ecc) const
{
    return qrCodeToImage(encode(text, ecc), border, size);
}

QString CQrCodeGenerator::generateSvgQr(const QString &text, ushort border, qrcodegen::QrCode::Ecc ecc) const
{
    return toSvgString(encode(text, ecc), border);
}

QString CQrCodeGenerator::toSvgString(const qrcodegen::QrCode &qr, ushort border)
{
    const int side = qr.getSize() + 2 * border;
    QString svg;
    svg.reserve(200 + qr.getSize() * qr.getSize() * 8);
    svg += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                         "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" "
                         "\"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">"
                         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 ");
    svg += QString::number(side) + QLatin1Char(' ') + QString::number(side);
    svg += QLatin1String("\" stroke=\"none\"><rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/><path d=\"");
    bool first = true;
    for (int y = 0; y < qr.getSize(); ++y) {
        for (int x = 0; x < qr.getSize(); ++x) {
            if (!qr.getModule(x, y))
                continue;
            if (!first)
                svg += QLatin1Char(' ');
            first = false;
            svg += QLatin1Char('M') + QString::number(x + border) + QLatin1Char(',') + QString::number(y + border)
                + QLatin1String("h1v1h-1z");
        }
    }
    svg += QLatin1String("\" fill=\"#000000\"/></svg>");
    return svg;
}

// The modules are drawn straight from the symbol, not through the SVG text:
// the SVG renderer cuts a long path (from some 6,500 dark modules on), and
// rendered into a one-bit image its antialiased edges shift the modules and
// leave a dark band along the right and bottom edges. Each module covers the
// whole pixels between its rounded edges, so a picture of any version reads.
QImage CQrCodeGenerator::qrCodeToImage(const qrcodegen::QrCode &qr, ushort border, ushort size)
{
    const int modules = qr.getSize() + 2 * border;
    const auto edge = [&](int module) { return int((qint64(module) * size + modules / 2) / modules); };
    QImage image(size, size, QImage::Format_Mono);
    image.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    image.fill(0);
    for (int y = 0; y < qr.getSize(); ++y) {
        const int top = edge(y + border);
        const int bottom = edge(y + border + 1);
        for (int x = 0; x < qr.getSize(); ++x) {
            if (!qr.getModule(x, y))
                continue;
            const int right = edge(x + border + 1);
            for (int row = top; row < bottom; ++row) {
                for (int column = edge(x + border); column < right; ++column)
                    image.setPixel(column, row, 1);
            }
        }
    }
    return image;
}
