#pragma once
#include <QImage>
#include <QPoint>
#include <QVector>

// What the tests of the built program's report pages share.
namespace ReportProgram {

// The first screen as the operator sees it.
QImage screen();
// Clicks "Statistics", the fifth category, and waits until its menu shows at
// least `least` entries with an icon within the top `height` pixels; their
// centres, top to bottom (empty when they do not show).
QVector<int> openStatistics(int least, int height);
// The lowest row of the left part with a wide run of CREATE REPORT's orange:
// a point `above` pixels over it, inside the button; null when none shows.
QPoint createButton(const QImage &shot, int above);

} // namespace ReportProgram
