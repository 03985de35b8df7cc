/*
 * Builds the frames, scripts and pictures for the peripheral tests. A HelperFolder redirects
 * TMPDIR from construction to destruction, so it must exist before a helper is started; the script
 * goes in through writeScript(), and received() and starts() read the files the helper appends to.
 */
#include "peripheralstest.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>

namespace PeripheralsTest {

QByteArray answerFrame(qint8 code, const QByteArray &data)
{
    const quint32 length = quint32(data.size());
    QByteArray frame("ASW");
    frame.append(char(length >> 24)).append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    frame.append(char(code));
    return frame + data;
}

HelperFolder::HelperFolder()
    : previous(qgetenv("TMPDIR"))
{
    qputenv("TMPDIR", folder.path().toLocal8Bit());
}

HelperFolder::~HelperFolder()
{
    // An empty value counts as unset, because qgetenv() returns an empty array for both.
    if (previous.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}

void HelperFolder::writeScript(const QJsonObject &script) const
{
    QFile file(path(QStringLiteral("helper-script.json")));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(script).toJson());
}

QByteArray HelperFolder::received() const
{
    QFile file(path(QStringLiteral("helper-received.bin")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int HelperFolder::starts() const
{
    QFile file(path(QStringLiteral("helper-starts.log")));
    return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
}

QJsonObject chunk(const QByteArray &bytes, int delay)
{
    return { { QStringLiteral("hex"), QString::fromLatin1(bytes.toHex()) }, { QStringLiteral("delay"), delay } };
}

QImage rowRamp(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        // A single row would divide by zero, so it stays black.
        const int red = size.height() > 1 ? y * 255 / (size.height() - 1) : 0;
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(red, 0, 0));
    }
    return image;
}

int rampRow(int red, int height)
{
    // Adding 127 rounds to the nearest row: in 60 rows, row 30 has red 129, and (129 * 59 + 127) /
    // 255 gives 30, where plain division would give 29.
    return (red * (height - 1) + 127) / 255;
}

QByteArray jpeg(const QImage &image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return bytes;
}

} // namespace PeripheralsTest
