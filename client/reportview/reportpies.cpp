/*
 * Works out the geometry of pie and ring charts and paints their parts with a QPainter. The
 * drawing functions don't call frame; the rectangle, k and radius come from their caller. Slices
 * and labels each walk the list with a running angle from twelve o'clock, so they line up when
 * given the same list, total and rectangle. Pens, brushes and the font set here stay set on the
 * painter afterwards.
 */
#include "reportpies.h"

#include "creportchartindex.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ReportPies {

Frame frame(const QRectF &rect, int seriesCount)
{
    Frame f;
    // A rectangle 306 wide gives d = 180. At height 200 the pie is 180 across and centred
    // vertically; at height 120 it shrinks to 120 and line f.left moves it right by 30 to stay
    // centred in the band.
    f.d = (rect.width() - 6) * 3 / 5;
    if (f.d >= rect.height()) {
        f.size = rect.height();
        f.top = rect.y() + 3;
    } else {
        f.size = f.d;
        f.top = rect.y() + (rect.height() - f.d) / 2;
    }
    f.left = rect.x() + 3 + f.d / 2 - f.size / 2;
    const int n = qMax(1, seriesCount);
    // With one series a divisor of 1 would make the ring step zero, so 2 is used: size 180 gives a
    // step of 90 and k = 18. Three series give (180 - 60) / 3 = 40 and k = 8.
    const double divisor = n == 1 ? 2 : n;
    f.ringStep = (f.size - f.size / divisor) / n;
    f.k = int(f.ringStep / 5);
    f.centre = QPointF(rect.x() + 3 + f.d / 2, f.top + f.size / 2);
    return f;
}

void drawSlices(QPainter *painter, const QRectF &pie, const QList<Slice> &slices, double total, double gap)
{
    if (total == 0 || !std::isfinite(total))
        return;
    // drawPie counts sixteenths of a degree, so 1440 is twelve o'clock and 5760 the full circle; a
    // negative span runs clockwise. A quarter slice spans 1440 and leaves start at 0. start stays
    // a double so that truncation does not add up over the slices.
    double start = 1440;
    for (const Slice &slice : slices) {
        const double span = slice.value / total * 5760;
        painter->setBrush(slice.fill);
        painter->setPen(CReportChartIndex::sliceOutline(slice.fill));
        painter->drawPie(pie, int(start), int(gap - span));
        start -= span;
    }
}

void drawValueLabels(QPainter *painter, const QRectF &pie, int k, int r, const QList<Slice> &slices, double total)
{
    if (total == 0 || !std::isfinite(total))
        return;
    const QFont font = CReportChartIndex::scaleLabelFont();
    painter->setFont(font);
    painter->setPen(QColor(30, 30, 30));
    // Painter y grows downwards, so -90 degrees points up and growing angles run clockwise, as in
    // drawSlices. A first slice of a quarter has its middle at -45 degrees, to the upper right.
    double a = -90;
    for (const Slice &slice : slices) {
        // Measured with the painter's current font, so setFont has to come first.
        const QRectF box = painter->boundingRect(QRectF(0, 0, 0, 0), Qt::AlignCenter, slice.text);
        const double tw = box.width();
        const double th = box.height();
        const double deg = slice.value / total * 100 * 3.6;
        const double mid = (a + deg / 2) / 180 * 3.14;
        painter->drawText(QPoint(int(std::cos(mid) * r + pie.left() + r + k - tw / 4),
                              int(std::sin(mid) * r + pie.top() + r + k + th / 4)),
            slice.text);
        a += deg;
    }
}

void drawStandingText(QPainter *painter, const QRect &box, const QString &text)
{
    const QRectF measured = painter->boundingRect(QRectF(box), Qt::AlignRight | Qt::TextWordWrap, text);
    painter->setPen(QColor(150, 150, 150));
    // The text is moved up by its own height: with the box top at 100 and a height of 30 it fills
    // 70 to 100.
    painter->drawText(measured.translated(0, -measured.height()), Qt::AlignRight | Qt::TextWordWrap, text);
}

QPointF drawMarker(QPainter *painter, const QRectF &pie, int k, double d)
{
    // k is an int, so k / 4 and k / 2 drop their fractions: k = 18 gives 4 and 9.
    const double mx = pie.left() + pie.width() / 2 - k / 4;
    const double my = pie.top() + 1.7 * k;
    const double side = k / 2;
    painter->setPen(QColor(255, 255, 255, 200));
    painter->setBrush(QColor(255, 255, 255, 100));
    painter->drawEllipse(QRectF(mx, my, side, side));
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(225, 225, 225));
    painter->drawEllipse(QRect(int(mx + 1), int(my + 1), int(side - 1), int(side - 1)));
    const QPointF centre(mx + (k / 2) / 2, my + (k / 2) / 2);
    const QLine leader(int(centre.x() + k / 2 - 3), int(centre.y()), int(centre.x() + d), int(centre.y()));
    painter->setPen(QColor(255, 255, 255, 50));
    painter->drawLine(leader);
    QPen dotted(QColor(235, 235, 235), 1, Qt::DotLine);
    painter->setPen(dotted);
    painter->drawLine(leader);
    return centre;
}

} // namespace ReportPies
