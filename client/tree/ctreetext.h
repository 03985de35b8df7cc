#pragma once
#include <QColor>
#include <QFont>
#include <QQuickPaintedItem>

// One line of text of a tree row (the name or the second line), painted.
class CTreeText : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CTreeText(QQuickItem *parent = nullptr);

    QString text() const { return shown; }
    void setText(const QString &text);
    QColor color() const { return ink; }
    void setColor(const QColor &color);
    void setPixelSize(int size);
    int weight() const { return font.weight(); }
    void setWeight(int weight);

    void paint(QPainter *painter) override;

private:
    void resizeToFont();

    QString shown;
    QColor ink = Qt::black;
    QFont font;
};
