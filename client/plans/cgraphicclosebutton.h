#pragma once
#include <QQuickPaintedItem>

// The round close button of a plan video player, shown with its parent.
class CGraphicCloseButton : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CGraphicCloseButton(QQuickItem *parent);

    void paint(QPainter *painter) override;

signals:
    void clicked();

protected slots:
    void onParentVisibleChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
