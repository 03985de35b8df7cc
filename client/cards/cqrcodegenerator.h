#pragma once
#include <QImage>
#include <QObject>
#include <QString>

#include <qrcodegen.hpp>

// Turns a text into a QR code picture: the symbol is encoded by qrcodegen and
// drawn module by module into a square one-bit image; it can also be written
// out as SVG text. Holds no state. A text longer than a symbol of the given
// level can hold makes qrcodegen throw (qrcodegen::data_too_long); the
// generator lets it through.
class CQrCodeGenerator : public QObject
{
    Q_OBJECT
public:
    explicit CQrCodeGenerator(QObject *parent = nullptr);

    // The picture of the text (as UTF-8), size x size pixels, with a quiet
    // zone of `border` modules on each side.
    QImage generateQr(const QString &text, ushort size, ushort border, qrcodegen::QrCode::Ecc ecc) const;
    QString generateSvgQr(const QString &text, ushort border, qrcodegen::QrCode::Ecc ecc) const;

    static QString toSvgString(const qrcodegen::QrCode &qr, ushort border);
    static QImage qrCodeToImage(const qrcodegen::QrCode &qr, ushort border, ushort size);
};
