#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// The stacking rule of the message pop-ups: newest lowest at the bottom right
// of a screen's available area, each older one a pitch higher.
namespace MessageStack {

constexpr int pitch = 90;
constexpr QSize popupSize(270, 100);

// How many pop-ups may stand at once on an available area of that height.
int capacity(int availableHeight);

// The top left corner (screen coordinates) of the pop-up at index (0 the
// oldest) of count pop-ups.
QPoint position(const QRect &available, int index, int count);

} // namespace MessageStack
