#pragma once
#include "zoneshapes.h"

#include <QColor>
#include <QJsonArray>
#include <QQuickItem>
#include <QTextLayout>

class CElementsReferencePoint;

// A smallest or largest object size of a detector, drawn as a captioned
// rectangle with four corner handles. The rectangle is the item's own geometry
// in its parent's coordinates; handles resize it, a left drag moves it.
class CElementsSizeRect : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool pressed READ isPressed NOTIFY pressedChanged)
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit CElementsSizeRect(QQuickItem *parent = nullptr);
    ~CElementsSizeRect() override;

    bool isPressed() const { return drag.isPressed(); }
    QString caption() const { return captionText; }
    void setCaption(const QString &caption);
    QColor color() const { return shapeColor; }
    void setColor(const QColor &color);

    // The corner array: top-left, top-right, bottom-right, bottom-left, whole numbers.
    QJsonArray json() const;
    // Reads a corner array scaled by the factors, kept inside the maximum size;
    // fewer than four corners change nothing.
    void setJson(const QJsonArray &corners, qreal factorX, qreal factorY);
    qreal maxWidth() const { return limitWidth; }
    void setMaxWidth(qreal width) { limitWidth = width; }
    qreal maxHeight() const { return limitHeight; }
    void setMaxHeight(qreal height) { limitHeight = height; }

signals:
    void pressedChanged();
    void captionChanged();
    void colorChanged();
    void jsonChanged();
    void moved(double dx, double dy);
    void changed();

public slots:
    void onLeftTopMoved(double dx, double dy);
    void onLeftBottomMoved(double dx, double dy);
    void onRightTopMoved(double dx, double dy);
    void onRightBottomMoved(double dx, double dy);
    void onXChanged();
    void onYChanged();
    void onWidthChanged();
    void onHeightChanged();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void placeHandles();
    void resizeBy(qreal dx, qreal dy, qreal dw, qreal dh);

    QColor shapeColor = QColor(255, 255, 255, 255);
    QString captionText;
    QTextLayout captionLayout;
    CElementsReferencePoint *leftTop = nullptr;
    CElementsReferencePoint *leftBottom = nullptr;
    CElementsReferencePoint *rightTop = nullptr;
    CElementsReferencePoint *rightBottom = nullptr;
    qreal copyX = 0;
    qreal copyY = 0;
    qreal copyWidth = 0;
    qreal copyHeight = 0;
    qreal limitWidth = 0;
    qreal limitHeight = 0;
    ZoneBodyDrag drag;
};

// The min ("#EE7E4E", "Min", 20, 20, 30 × 50) or max ("#B8623D", "Max", 70, 20,
// 50 × 100) object size rectangle of a detector shape `owner`.
CElementsSizeRect *makeObjectSizeRect(QQuickItem *owner, bool largest);

// The two size rectangles of a zone object: limited to the owner's size, and
// read from its "min" and "max" members.
void limitSizeRects(CElementsSizeRect *min, CElementsSizeRect *max, const QSizeF &owner);
void readSizeRects(CElementsSizeRect *min, CElementsSizeRect *max, const QJsonObject &zone, const QSizeF &owner,
    qreal factorX, qreal factorY);
