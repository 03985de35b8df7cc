#pragma once
#include <QQuickItem>

class CEventInfoDelegate;
class QSGTexture;

// The handle of an info cell that copies the cell's text when pressed.
class CCopyHandle : public QQuickItem
{
    Q_OBJECT
public:
    explicit CCopyHandle(CEventInfoDelegate *cell);
    ~CCopyHandle() override;

    bool isPressed() const { return pressed; }

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void makeTexture();

    CEventInfoDelegate *cell;
    QSGTexture *texture = nullptr;
    QRectF sourceRect;
    bool pressed = false;
};
