/*
 * Steers and reads the running program through its screen: positions are fixed pixels and things
 * are recognised by colour, so another theme or window layout breaks these helpers.
 */
#include "programsupport.h"

#include "testsupport.h"

#include <QGuiApplication>
#include <QScreen>

namespace ReportProgram {

namespace {
const QColor menuIconGrey(84, 110, 122);
const QColor buttonOrange(0xEE, 0x7E, 0x4E);
} // namespace

QImage screen()
{
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

QVector<int> openStatistics(int least, int height)
{
    // The second category lies at y = 164 and they are 61 apart, so the fifth is three further
    // down, at 347.
    if (!TestSupport::clickScreen(40, 164 + 3 * 61))
        return {};
    QVector<int> entries;
    TestSupport::waitFor(
        [&] {
            entries = TestSupport::bandCentres(
                TestSupport::inkRows(screen().copy(115, 0, 40, height), menuIconGrey, 30));
            return entries.size() >= least;
        },
        10000);
    return entries.size() >= least ? entries : QVector<int>();
}

QPoint createButton(const QImage &shot, int above)
{
    // The pickers' buttons are 20 pixels wide, CREATE REPORT over 100.
    for (int y = shot.height() - 1; y >= 0; --y) {
        int count = 0;
        int sum = 0;
        for (int x = 0; x < qMin(400, shot.width()); ++x) {
            if (TestSupport::closeTo(shot.pixel(x, y), buttonOrange, 12)) {
                ++count;
                sum += x;
            }
        }
        // Orange at x 50 to 199 gives 150 pixels and a mean x of 124.
        if (count > 100)
            return QPoint(sum / count, y - above);
    }
    return QPoint();
}

} // namespace ReportProgram
