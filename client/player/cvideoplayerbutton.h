#pragma once
#include <QQuickItem>

class QQuickImage;
class QQuickRectangle;

// The icon button of the player's caption and control panel: a rounded
// highlight that lights up under the pointer and brighter while pressed. A
// release always counts as a click, wherever the pointer is; the checked
// state is its owner's to set.
class CVideoPlayerButton : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoPlayerButton(QQuickItem *parent);

    void setIcon(const QString &path);
    void setIconSize(int width, int height);
    bool isChecked() const { return checked; }
    void setChecked(bool value);

    // What a test may look at.
    QQuickRectangle *highlight() const { return light; }
    QQuickImage *iconItem() const { return icon; }

signals:
    void clicked();
    void mouseContains();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;

protected slots:
    void onGeometryChanged();

private:
    void showHighlight(int alpha, bool show);

    bool checked = false;
    QQuickRectangle *light = nullptr;
    QQuickImage *icon = nullptr;
};
