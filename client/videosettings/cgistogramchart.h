#pragma once
#include <QPoint>
#include <QQuickItem>
#include <QVector>

class QImage;

// The points of a write speed chart of `width` x `height` whose top edge
// stands for `to`: the oldest value at x 0, the newest 15 px from the right
// edge, each truncated to whole pixels. Fewer than two values, or a scale
// that is not positive, give no points.
QVector<QPoint> gistogramPoints(const QVector<double> &values, double to, double width, double height);

// Paints the chart: the two frame lines, the filled band under the points,
// the line through them and the level of the newest value.
void paintGistogram(QImage &image, const QVector<QPoint> &points);

// A disk tile's small chart of its last 20 write speeds. The scale `to`
// starts at 0.6 and grows with the largest value appended.
class CGistogramChart : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(qreal from READ from WRITE setFrom NOTIFY fromChanged)
    Q_PROPERTY(qreal to READ to WRITE setTo NOTIFY toChanged)
    Q_PROPERTY(qreal average READ average NOTIFY averageChanged)
public:
    static constexpr int kMaxValues = 20;

    explicit CGistogramChart(QQuickItem *parent = nullptr);
    ~CGistogramChart() override;

    qreal from() const { return m_from; }
    void setFrom(qreal value);
    qreal to() const { return m_to; }
    void setTo(qreal value);
    qreal average() const { return m_average; }

    Q_INVOKABLE void appendValue(double value);
    QVector<double> values() const { return m_values; }

signals:
    void fromChanged();
    void toChanged();
    void averageChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *) override;

private:
    qreal m_from = 0.0;
    qreal m_to = 0.6;
    qreal m_average = 0.0;
    QVector<double> m_values;
};
