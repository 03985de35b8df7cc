#pragma once
#include "celementsscroller.h"

#include <QPointer>
#include <QQuickItem>

// A clipping area that scrolls one content item, larger than itself, with a
// vertical and a horizontal scroll bar.
class CElementsScrollArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(CElementsScroller *verticalScroller READ verticalScroller NOTIFY verticalScrollerChanged)
    Q_PROPERTY(CElementsScroller *horizontalScroller READ horizontalScroller NOTIFY horizontalScrollerChanged)
public:
    explicit CElementsScrollArea(QQuickItem *parent = nullptr);

    QQuickItem *content() const { return contentItem; }
    // The item is not re-parented: the page places it inside the area.
    void setContent(QQuickItem *content);
    CElementsScroller *verticalScroller() const { return vertical; }
    CElementsScroller *horizontalScroller() const { return horizontal; }

signals:
    void contentChanged();
    void verticalScrollerChanged();
    void horizontalScrollerChanged();
    void displaedRect(const QRectF &rect);

public slots:
    void onScrolledVertical();
    void onScrolledHorizontal();
    void onHeightChanged();
    void onWeidthChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<QQuickItem> contentItem;
    CElementsScroller *vertical;
    CElementsScroller *horizontal;
};
