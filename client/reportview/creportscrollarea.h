#pragma once
#include <QQuickItem>

class CReportScrollContent;
class CReportScroller;

// The clipping viewport of the report view: the content with the painted
// report and, above it, two painted scroll bars. Scrolls with the wheel and
// zooms with Ctrl and the wheel between 30 % and 170 %.
class CReportScrollArea : public QQuickItem
{
    Q_OBJECT
public:
    explicit CReportScrollArea(QQuickItem *parent = nullptr);

    Q_INVOKABLE CReportScrollContent *content() const { return m_content; }
    Q_INVOKABLE CReportScroller *verticalScroller() const { return m_vertical; }
    Q_INVOKABLE CReportScroller *horizontalScroller() const { return m_horizontal; }
    Q_INVOKABLE double contentScale() const { return m_contentScale; }
    double zoomOffset() const { return m_zoomOffset; }

signals:
    void viewLevelsPopup(double dx, double dy, int max);

public slots:
    void onScrolledVertical();
    void onScrolledHorizontal();
    void onContentGeometryChanged(double width, double height);
    void onHeightChanged();
    void onWidthChanged();

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void zoom(int delta);

    CReportScroller *m_vertical = nullptr;
    CReportScroller *m_horizontal = nullptr;
    CReportScrollContent *m_content = nullptr;
    double m_zoomOffset = 0;
    double m_contentScale = 100;
};
