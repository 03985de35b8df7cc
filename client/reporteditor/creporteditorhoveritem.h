#pragma once
#include <QQuickPaintedItem>

// What the designer's painted buttons share: antialiased painting, the left
// mouse button, and a hovered flag that repaints the button as the pointer
// enters and leaves.
class CReportEditorHoverItem : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CReportEditorHoverItem(QQuickItem *parent = nullptr);

protected:
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

    bool hovered = false;
};
