#pragma once
#include <QImage>
#include <QQuickWindow>
#include <QTest>

#include "testsupport.h"

// What the window shows once it has been drawn; a null image where the
// platform grabs nothing (the offscreen platform with the software renderer).
inline QImage grabbed(QQuickWindow *window, const char *name)
{
    QImage shot;
    for (int attempt = 0; attempt < 20 && shot.width() != window->width(); ++attempt) {
        QTest::qWait(20);
        shot = TestSupport::grab(window, "videosettings", name);
    }
    return shot.width() == window->width() ? shot : QImage();
}
