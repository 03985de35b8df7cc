#pragma once
#include "cgraphics.h"

#include <QImage>
#include <QVariantHash>
#include <memory>

class CGraphicItem;
class CGraphicScene;
class QQuickItem;

namespace PlanFixture {

// A scene of the given size outside any window.
std::unique_ptr<CGraphicScene> scene(int width = 400, int height = 300);
// The data of an item of a kind at a place.
QVariantHash itemData(CGraphics::ItemType type, int x, int y, int width, int height, double angle = 0,
    const QVariantHash &more = QVariantHash());
// What a painted item draws, on a transparent image of its size.
QImage painted(QQuickItem *item);
// Runs the deletions scheduled with deleteLater.
void releaseScheduled();

} // namespace PlanFixture
