#pragma once
#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// What the peripheral tests share: answer frames written out byte by byte,
// the stand-in helper program's script and files in a temporary folder of
// each test function, and pictures whose rows tell where they came from.
namespace PeripheralsTest {

// "ASW", the 32-bit big-endian length, the code, the data.
QByteArray answerFrame(qint8 code, const QByteArray &data = QByteArray());

// A temporary folder made the process's TMPDIR while it lives, so that the
// helper's local server names and files belong to this test alone.
class HelperFolder
{
public:
    HelperFolder();
    ~HelperFolder();

    bool isValid() const { return folder.isValid(); }
    QString path(const QString &name) const { return folder.filePath(name); }
    // Writes "helper-script.json".
    void writeScript(const QJsonObject &script) const;
    // What the helper has received so far, and how often it was started.
    QByteArray received() const;
    int starts() const;

private:
    QTemporaryDir folder;
    QByteArray previous;
};

// A chunk of the helper's reply: bytes written `delay` ms after the previous.
QJsonObject chunk(const QByteArray &bytes, int delay = 0);

// A picture of `size` whose red channel is the row scaled to 0..255 (row 0
// black, the last row full red), green and blue zero.
QImage rowRamp(const QSize &size);
// The source row the red value of a ramp of `height` rows stands for.
int rampRow(int red, int height);

QByteArray jpeg(const QImage &image, int quality = 95);

} // namespace PeripheralsTest
