#pragma once
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

class QPainter;

// The drawing shared by the pie and ring charts.
namespace ReportPies {

struct Slice
{
    QColor fill;
    double value = 0;
    QString text; // the value as its series formats it
};

// The frame of a pie of all series in a rectangle (left three fifths).
struct Frame
{
    double d = 0;        // width of the left three fifths
    double size = 0;     // diameter S
    double left = 0;
    double top = 0;
    double ringStep = 0;
    int k = 0;
    QPointF centre;
};

Frame frame(const QRectF &rect, int seriesCount);
// Slices clockwise from twelve o'clock; each span ends `gap` sixteenths of a
// degree short. Nothing is drawn when the total is 0.
void drawSlices(QPainter *painter, const QRectF &pie, const QList<Slice> &slices, double total, double gap);
// Each slice's text inside the pie near its edge, at the middle of the slice.
void drawValueLabels(QPainter *painter, const QRectF &pie, int k, int r, const QList<Slice> &slices, double total);
// Grey text right-aligned in the box, standing on the box's top.
void drawStandingText(QPainter *painter, const QRect &box, const QString &text);
// The white marker at a pie's top right and its leader line of length d; answers the marker's centre.
QPointF drawMarker(QPainter *painter, const QRectF &pie, int k, double d);

} // namespace ReportPies
