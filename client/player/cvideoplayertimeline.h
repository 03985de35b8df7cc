#pragma once
#include "video.h"

#include <QQuickItem>
#include <QTime>

class CVideoPlayerControlPanel;
class CVideoPlayerTimelineScale;
class CVideoPreview;

// The visible window of the archive day timeline inside the control panel:
// it clips the scale, drags it sideways, zooms it with the wheel from one to
// 24 times its own width keeping the minute under the pointer, and passes
// hovers and clicks of the bars on to its panel. Without a panel it draws
// and keeps its requests to itself.
class CVideoPlayerTimeline : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(CVideoPreview *preview READ preview WRITE setPreview NOTIFY previewChanged)
public:
    explicit CVideoPlayerTimeline(QQuickItem *parent = nullptr);

    void setTimeline(const Video::TimelineDay &day);
    void setCurrentMoment(const QTime &moment);
    void resetScale();

    CVideoPreview *preview() const { return m_preview; }
    void setPreview(CVideoPreview *value);

    // For the scale.
    void showPreview(double x, const QTime &moment);
    void movePreview(double x, const QTime &moment);
    void hidePreview();
    void moveTo(const QTime &moment);
    void emitMouseContains() { emit mouseContains(); }

    // What a test may look at.
    CVideoPlayerTimelineScale *scale() const { return m_scale; }

signals:
    void previewChanged();
    void mouseContains();

public slots:
    void onMomentChanged(const QTime &moment) { setCurrentMoment(moment); }
    void onWidthChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void hoverEnterEvent(QHoverEvent *event) override;
    void hoverLeaveEvent(QHoverEvent *event) override;
    QSGNode *updatePaintNode(QSGNode *old, UpdatePaintNodeData *data) override;

private:
    void scrollScale(double distance);
    void scalingScale(int step, int pointer);
    void resetTo(int level);

    CVideoPlayerControlPanel *panel = nullptr;
    CVideoPlayerTimelineScale *m_scale = nullptr;
    CVideoPreview *m_preview = nullptr;
    bool pressed = false;
    double lastX = 0;
};
