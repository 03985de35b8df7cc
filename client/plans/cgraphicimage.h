#pragma once
#include <QImage>
#include <QString>

// Pictures that come from outside the program (plan documents, photos,
// picked files) are decoded here only: a picture larger than 8192 pixels a
// side, or whose bytes exceed 64 MiB, is refused before it is decoded, so a
// crafted plan cannot exhaust memory.
class CGraphicImage
{
public:
    static constexpr int maxSide = 8192;
    static constexpr qint64 maxBytes = qint64(64) * 1024 * 1024;

    // The image held by the bytes, or a null image when they hold none or a too large one.
    static QImage fromBytes(const QByteArray &bytes);
    // The same for hexadecimal text of the bytes.
    static QImage fromHex(const QString &hex);
    // A file URL as a local path; a plain path stays as it is.
    static QString localPath(const QString &path);
};
