#pragma once
#include <QColor>
#include <QQuickPaintedItem>

// Where a dragged designer field will land: a line with a dot at each end,
// vertical when the item is taller than wide.
class CReportEditorFieldMarker : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString borderColor READ borderColor WRITE setBorderColor NOTIFY borderColorChanged)
public:
    explicit CReportEditorFieldMarker(QQuickItem *parent = nullptr);

    double radius() const { return markerRadius; }
    void setRadius(double value);
    QString color() const { return fillColor.name(); }
    void setColor(const QString &value);
    QString borderColor() const { return lineColor.name(); }
    void setBorderColor(const QString &value);

    void paint(QPainter *painter) override;

signals:
    void radiusChanged();
    void colorChanged();
    void borderColorChanged();

private:
    double markerRadius = 0;
    QColor fillColor = Qt::black;
    QColor lineColor = Qt::black;
};
