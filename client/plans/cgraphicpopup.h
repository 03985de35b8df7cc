/*
 * Declares a painted bubble whose colour, border, content, arrow side and arrow offset are
 * properties with change signals, so that pages can bind to them. The border and the content are
 * held as pointers that may be null, and a setter that replaces one also disposes of the former.
 */
#pragma once
#include <QColor>
#include <QQuickPaintedItem>

class CGraphicBorder;

// A speech-bubble panel with a rounded body and an arrow on one side; pages
// put their content into its container. Clicks on it go no further.
class CGraphicPopup : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(CGraphicBorder *border READ border WRITE setBorder NOTIFY borderChanged)
    Q_PROPERTY(QQuickItem *container READ container WRITE setContainer NOTIFY containerChanged)
    Q_PROPERTY(Side side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(int offset READ offset WRITE setOffset NOTIFY offsetChanged)
public:
    // The numbers are visible to pages through the meta-object, so they should stay as they are.
    enum Side { Left = 0, Right = 1, Top = 2, Bottom = 3 };
    Q_ENUM(Side)

    explicit CGraphicPopup(QQuickItem *parent = nullptr);

    // QColor::name() leaves out the alpha part: the default fill reads as #fafafa.
    Q_INVOKABLE QString color() const { return fill.name(); }
    Q_INVOKABLE void setColor(const QString &color);
    Q_INVOKABLE CGraphicBorder *border() const { return look; }
    Q_INVOKABLE void setBorder(CGraphicBorder *border);
    Q_INVOKABLE QQuickItem *container() const { return content; }
    Q_INVOKABLE void setContainer(QQuickItem *item);
    Q_INVOKABLE Side side() const { return arrowSide; }
    Q_INVOKABLE void setSide(Side side);
    Q_INVOKABLE int offset() const { return arrowOffset; }
    Q_INVOKABLE void setOffset(int offset);

    Q_INVOKABLE void hide();
    Q_INVOKABLE void view();

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void borderChanged();
    void containerChanged();
    void sideChanged();
    void offsetChanged();

protected slots:
    void onRectChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor fill = QColor(250, 250, 250);
    CGraphicBorder *look = nullptr;
    QQuickItem *content = nullptr;
    Side arrowSide = Top;
    // Measured along the side that carries the arrow: from the left edge for Top, from the upper
    // edge for Left.
    int arrowOffset = 15;
};
