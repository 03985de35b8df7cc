#include "testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QQuickWindow>
#include <QSettings>
#include <QSqlDatabase>
#include <QWidget>

#include <unistd.h>

namespace TestSupport {

QString outputDir(const QString &area)
{
    QString root = qEnvironmentVariable("TESSARIN_TEST_OUTPUT");
    if (root.isEmpty())
        root = QDir::currentPath() + "/test-output";
    const QString dir = root + "/" + area;
    QDir().mkpath(dir);
    return dir;
}

static QImage save(const QImage &image, const QString &area, const QString &name)
{
    image.save(outputDir(area) + "/" + name + ".png");
    return image;
}

QImage grab(QWidget *widget, const QString &area, const QString &name)
{
    return save(widget->grab().toImage(), area, name);
}

QImage grab(QQuickWindow *window, const QString &area, const QString &name)
{
    return save(window->grabWindow(), area, name);
}

bool closeTo(QRgb pixel, const QColor &colour, int tolerance)
{
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

double colourShare(const QImage &image, const QColor &colour, int tolerance)
{
    if (image.isNull())
        return 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 hits = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (closeTo(line[x], colour, tolerance))
                ++hits;
    }
    return double(hits) / (qint64(argb.width()) * argb.height());
}

QVector<int> inkRows(const QImage &image, const QColor &colour, int tolerance)
{
    QVector<int> rows;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (closeTo(line[x], colour, tolerance)) {
                rows.append(y);
                break;
            }
    }
    return rows;
}

int bands(const QVector<int> &rows)
{
    int count = 0;
    for (int i = 0; i < rows.size(); ++i)
        if (i == 0 || rows.at(i) > rows.at(i - 1) + 1)
            ++count;
    return count;
}

void useTestSystemScope()
{
    const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("system-scope"));
    QDir().mkpath(dir);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir);
}

void closeDatabase()
{
    const QString name = QString::fromLatin1(QSqlDatabase::defaultConnection);
    if (!QSqlDatabase::contains(name))
        return;
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
}

QString binDir()
{
    return qEnvironmentVariable("TESSARIN_BUILD_BIN");
}

QString sourceDir()
{
    return qEnvironmentVariable("TESSARIN_SOURCE_DIR");
}

QStringList namespaceArguments()
{
    QStringList arguments { "--mount", "--propagation", "private" };
    if (::geteuid() != 0)
        arguments.prepend("--map-root-user");
    return arguments;
}

bool xdotool(const QStringList &arguments, QString *output)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    if (!tool.waitForFinished(10000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

} // namespace TestSupport
