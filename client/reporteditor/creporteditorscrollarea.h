#pragma once
#include <QPointer>
#include <QQuickItem>

class CReportEditorScroller;

// The designer's horizontal viewport: clips the content item declared in it
// and moves it sideways with a painted bar and the horizontal wheel; a
// vertical wheel turn goes on to the page below.
class CReportEditorScrollArea : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *content READ content WRITE setContent NOTIFY contentChanged)
public:
    explicit CReportEditorScrollArea(QQuickItem *parent = nullptr);

    QQuickItem *content() const { return contentItem; }
    void setContent(QQuickItem *item);

    Q_INVOKABLE CReportEditorScroller *verticalScroller() const { return verticalBar; }
    Q_INVOKABLE CReportEditorScroller *horizontalScroller() const { return horizontalBar; }

signals:
    void contentChanged();
    void displaedRect(QRectF rect);

public slots:
    void onScrolledVertical();
    void onScrolledHorizontal();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    QPointer<QQuickItem> contentItem;
    CReportEditorScroller *verticalBar = nullptr;
    CReportEditorScroller *horizontalBar = nullptr;
};
