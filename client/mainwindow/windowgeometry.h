#pragma once
#include <QPoint>
#include <QSize>
#include <QVariantHash>

// What a window restores of its keys "x", "y", "width", "height" and
// "maximized": a position only when both coordinates are there, a size only
// when both dimensions are.
struct SWindowGeometry
{
    bool empty = true;      // the group holds no key at all
    bool maximized = false; // "maximized" reads true
    bool hasPosition = false;
    QPoint position;
    bool hasSize = false;
    QSize size;

    static SWindowGeometry fromParams(const QVariantHash &params);
};
