#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QTest>

#include <type_traits>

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

// Runs several test classes in one executable, one after the other; the
// result is non-zero when any of them failed.
template<typename... Tests>
int runTests(int argc, char *argv[])
{
    int status = 0;
    // Each test object lives only while it runs.
    auto run = [&](auto *type) {
        std::remove_pointer_t<decltype(type)> test;
        status |= QTest::qExec(&test, argc, argv);
    };
    (run(static_cast<Tests *>(nullptr)), ...);
    return status;
}

} // namespace TestSupport
