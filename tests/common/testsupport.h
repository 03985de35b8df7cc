#pragma once
#include <QColor>
#include <QImage>
#include <QString>

class QWidget;
class QQuickWindow;

namespace TestSupport {

// Folder under the build tree where tests leave what they grabbed and made.
QString outputDir(const QString &area);

// Grabs what a widget or a Qt Quick window shows, saves it as
// <outputDir(area)>/<name>.png and returns the image.
QImage grab(QWidget *widget, const QString &area, const QString &name);
QImage grab(QQuickWindow *window, const QString &area, const QString &name);

// Share (0..1) of the image's pixels within `tolerance` of `colour` per channel.
double colourShare(const QImage &image, const QColor &colour, int tolerance = 8);

// Directory of the built program (bin/ of the build tree).
QString binDir();
// Directory of the source tree.
QString sourceDir();

} // namespace TestSupport
