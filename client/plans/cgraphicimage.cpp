/*
 * Decodes pictures from raw bytes or hexadecimal text and answers with a null image for whatever
 * it refuses. fromHex converts the text and hands over to fromBytes, so both ways share the same
 * checks.
 */
#include "cgraphicimage.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

QImage CGraphicImage::fromBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > maxBytes)
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // The reader takes the size without decoding the picture; a format that reports no size is
    // refused as well.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > maxSide || size.height() > maxSide)
        return QImage();
    return reader.read();
}

QImage CGraphicImage::fromHex(const QString &hex)
{
    // Two digits make one byte, so halving the length tests the limit before anything is
    // converted.
    if (hex.isEmpty() || hex.size() / 2 > maxBytes)
        return QImage();
    return fromBytes(QByteArray::fromHex(hex.toLatin1()));
}

QString CGraphicImage::localPath(const QString &path)
{
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return QUrl(path).toLocalFile();
    return path;
}
