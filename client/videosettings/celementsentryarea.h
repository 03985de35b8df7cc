#pragma once
#include "celementsarea.h"
#include "celementssizerect.h"

#include <QColor>
#include <QJsonObject>
#include <QQuickItem>

// The area of an entry or exit detector with its smallest and largest object
// sizes, read from and written to the area object.
class CElementsEntryArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(CElementsSizeRect *min READ min NOTIFY minChanged)
    Q_PROPERTY(CElementsSizeRect *max READ max NOTIFY maxChanged)
    Q_PROPERTY(CElementsArea *area READ area NOTIFY areaChanged)
    Q_PROPERTY(QJsonObject json READ json WRITE setJson NOTIFY jsonChanged)
public:
    explicit CElementsEntryArea(QQuickItem *parent = nullptr);
    ~CElementsEntryArea() override;

    QColor color() const { return shapeColor; }
    void setColor(const QColor &color);
    CElementsSizeRect *min() const { return minRect; }
    CElementsSizeRect *max() const { return maxRect; }
    CElementsArea *area() const { return areaItem; }

    // {"area", "min", "max", "width", "height"}.
    QJsonObject json() const;
    // Reads an area object rescaled from its stored "width" and "height".
    void setJson(const QJsonObject &zone);

signals:
    void colorChanged();
    void minChanged();
    void maxChanged();
    void areaChanged();
    void jsonChanged();
    void changed();

public slots:
    void onWidthChanged();
    void onHeightChanged();

private:
    QColor shapeColor = QColor(255, 255, 255, 255);
    CElementsArea *areaItem = nullptr;
    CElementsSizeRect *minRect = nullptr;
    CElementsSizeRect *maxRect = nullptr;
};
