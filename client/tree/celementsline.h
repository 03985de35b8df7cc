#pragma once
#include <QColor>
#include <QQuickPaintedItem>

// A straight line across the middle of the item: horizontal when the item is
// wider than high, vertical otherwise, as thick as the item across.
class CElementsLine : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(Qt::PenStyle style READ style WRITE setStyle NOTIFY styleChanged)
public:
    explicit CElementsLine(QQuickItem *parent = nullptr);

    QColor color() const { return lineColor; }
    void setColor(const QColor &color);
    Qt::PenStyle style() const { return lineStyle; }
    void setStyle(Qt::PenStyle style);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void styleChanged();

private:
    QColor lineColor = Qt::black;
    Qt::PenStyle lineStyle = Qt::SolidLine;
};
