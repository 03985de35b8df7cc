/*
 * Keeps the two ends of a line as points in the item's own coordinates and offers them as four
 * writable properties. A line item, two handles and two size rectangles show and edit this state.
 * The JSON form is built from the points and the rectangles, not from the line item or the
 * handles.
 */
#pragma once
#include "celementssizerect.h"

#include <QColor>
#include <QJsonObject>
#include <QQuickItem>

// Pointers need only these forward declarations; code that calls into the line or the handles must
// include their headers.
class CElementsFrontierLine;
class CElementsReferencePoint;

// The line of a line-crossing detector with its two end handles and its
// smallest and largest object sizes, read from and written to the line object.
class CElementsFrontier : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal startX READ startX WRITE setStartX NOTIFY startXChanged)
    Q_PROPERTY(qreal startY READ startY WRITE setStartY NOTIFY startYChanged)
    Q_PROPERTY(qreal finishX READ finishX WRITE setFinishX NOTIFY finishXChanged)
    Q_PROPERTY(qreal finishY READ finishY WRITE setFinishY NOTIFY finishYChanged)
    Q_PROPERTY(CElementsSizeRect *min READ min NOTIFY minChanged)
    Q_PROPERTY(CElementsSizeRect *max READ max NOTIFY maxChanged)
    Q_PROPERTY(QJsonObject json READ json WRITE setJson NOTIFY jsonChanged)
public:
    explicit CElementsFrontier(QQuickItem *parent = nullptr);
    ~CElementsFrontier() override;

    QColor color() const { return shapeColor; }
    void setColor(const QColor &color);
    qreal startX() const { return start.x(); }
    void setStartX(qreal value);
    qreal startY() const { return start.y(); }
    void setStartY(qreal value);
    qreal finishX() const { return finish.x(); }
    void setFinishX(qreal value);
    qreal finishY() const { return finish.y(); }
    void setFinishY(qreal value);
    // Both rectangles are made in the constructor and never replaced, so minChanged() and
    // maxChanged() report a change inside the rectangle, not a new pointer.
    CElementsSizeRect *min() const { return minRect; }
    CElementsSizeRect *max() const { return maxRect; }
    // The line is a child of this item and is deleted with it; callers must not delete it.
    CElementsFrontierLine *line() const { return lineItem; }
    CElementsReferencePoint *startHandle() const { return startPoint; }
    CElementsReferencePoint *finishHandle() const { return finishPoint; }

    // {"line": {"aX", "aY", "bX", "bY"}, "min", "max", "width", "height"}.
    QJsonObject json() const;
    // Reads a line object rescaled from its stored "width" and "height".
    void setJson(const QJsonObject &zone);

signals:
    void colorChanged();
    void startXChanged();
    void startYChanged();
    void finishXChanged();
    void finishYChanged();
    void minChanged();
    void maxChanged();
    void jsonChanged();
    void changed();

public slots:
    // The arguments are offsets since the last move, not positions, and are in this item's
    // coordinates.
    void onLineMoved(double dx, double dy);
    void onStartMoved(double dx, double dy);
    void onFinishMoved(double dx, double dy);
    void onWidthChanged();
    void onHeightChanged();

private:
    // Must run after each write to start or finish, since the line and the handles hold geometry
    // derived from them.
    void placeAll();

    QColor shapeColor = QColor(255, 255, 255, 255);
    // Both ends are (0, 0) until a setter, setJson() or a drag changes them.
    QPointF start;
    QPointF finish;
    CElementsFrontierLine *lineItem = nullptr;
    CElementsReferencePoint *startPoint = nullptr;
    CElementsReferencePoint *finishPoint = nullptr;
    CElementsSizeRect *minRect = nullptr;
    CElementsSizeRect *maxRect = nullptr;
};
