/*
 * Keeps a short run of values and draws them as a line chart in a scene graph texture. Appending a
 * value or changing the top of the scale only schedules a repaint; the next updatePaintNode()
 * turns the stored values into pixel points, paints these into an image and uploads it. The two
 * free functions need no item, so points and painting can be used apart from the scene graph.
 */
#include "cgistogramchart.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGSimpleTextureNode>

#include <cmath>

namespace {

const QColor bandColor("#6BC57F");

} // namespace

QVector<QPoint> gistogramPoints(const QVector<double> &values, double to, double width, double height)
{
    const int n = values.size();
    // One value would make the divisor n - 1 zero. The negated comparison also turns away NaN,
    // which to <= 0.0 would let through.
    if (n < 2 || !(to > 0.0) || !std::isfinite(to))
        return {};
    // With width 115 and five values the step is 25, which puts them at x 0, 25, 50, 75 and 100.
    const double step = (width - 15.0) / (n - 1);
    QVector<QPoint> points;
    points.reserve(n);
    // Y grows downwards: at height 40 and a scale of 0.6, the value 0.3 lands at y 20, 0.6 at 0
    // and 0 at 40.
    for (int i = 0; i < n; ++i)
        points.append(QPoint(int(i * step), int(height - values.at(i) / to * height)));
    return points;
}

void paintGistogram(QImage &image, const QVector<QPoint> &points)
{
    const int width = image.width();
    const int height = image.height();
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0, 0, 0, 50), 1));
    painter.drawLine(0, 1, width, 1);
    painter.drawLine(0, height - 1, width, height - 1);
    // The frame is already drawn by now, so a chart without enough values still shows its two
    // lines.
    if (points.size() < 2)
        return;

    painter.setPen(Qt::NoPen);
    QColor band = bandColor;
    band.setAlpha(100);
    painter.setBrush(band);
    // One quad per segment, from the bottom edge up to the two points and down again. It is drawn
    // without a pen, so that no outlines show between neighbours.
    for (int i = 1; i < points.size(); ++i) {
        const QPoint a = points.at(i - 1);
        const QPoint b = points.at(i);
        const QPoint quad[] = {QPoint(a.x(), height), a, b, QPoint(b.x(), height)};
        painter.drawPolygon(quad, 4);
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(bandColor, 2));
    painter.drawPolyline(points.constData(), points.size());
    painter.setPen(QPen(QColor(0, 0, 0, 150), 1));
    painter.drawLine(0, points.last().y(), width, points.last().y());
}

CGistogramChart::CGistogramChart(QQuickItem *parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

CGistogramChart::~CGistogramChart() = default;

void CGistogramChart::setFrom(qreal value)
{
    // When one side is 0, qFuzzyCompare() matches only an exact 0. Painting does not read this
    // value, hence no update() below.
    if (qFuzzyCompare(m_from, value))
        return;
    m_from = value;
    emit fromChanged();
}

void CGistogramChart::setTo(qreal value)
{
    if (qFuzzyCompare(m_to, value))
        return;
    m_to = value;
    emit toChanged();
    update();
}

void CGistogramChart::appendValue(double value)
{
    m_values.append(value);
    // Drops the oldest values first. The scale does not shrink when a peak leaves the list; only
    // setTo() can lower it.
    while (m_values.size() > kMaxValues)
        m_values.removeFirst();
    if (value > m_to)
        m_to = value;   // the scale grows silently
    update();
}

QSGNode *CGistogramChart::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    // The node is rebuilt on every pass, so the old one goes first, also when nullptr is returned
    // below.
    delete old;
    const int w = int(width());
    const int h = int(height());
    if (w <= 0 || h <= 0 || !window())
        return nullptr;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined content and must be cleared before painting.
    image.fill(Qt::transparent);
    paintGistogram(image, gistogramPoints(m_values, m_to, w, h));
    auto *node = new QSGSimpleTextureNode;
    node->setTexture(window()->createTextureFromImage(image));
    // Makes the node delete its texture; without it each repaint would leak one.
    node->setOwnsTexture(true);
    node->setRect(0, 0, w, h);
    return node;
}
