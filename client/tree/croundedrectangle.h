#pragma once
#include <QColor>
#include <QQuickPaintedItem>

// A filled rectangle with rounded corners: the track and handle bars of the
// tree's scroll bar and the press effect of a tree row. Drawn by painting, so
// both the OpenGL and the software scene graph show it.
class CRoundedRectangle : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CRoundedRectangle(QQuickItem *parent = nullptr);

    QColor color() const { return fillColor; }
    void setColor(const QColor &color);
    qreal radius() const { return cornerRadius; }
    void setRadius(qreal radius);

    void paint(QPainter *painter) override;

private:
    QColor fillColor = Qt::white;
    qreal cornerRadius = 0;
};
