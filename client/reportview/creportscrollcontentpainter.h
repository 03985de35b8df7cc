#pragma once
#include <QList>
#include <QMap>
#include <QQuickPaintedItem>

class CReportMapIndex;
class CReportRowIndex;
class CReportScrollContent;

// Paints the blocks that overlap the view, the pinned column header and
// the strip of level buttons, in report units; turns presses in the
// report's gutter into level changes, collapses and expansions.
class CReportScrollContentPainter : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CReportScrollContentPainter(CReportScrollContent *content);

    // Takes the block map from the source, or drops it, and repaints.
    void updateData();
    void paint(QPainter *painter) override;
    void paintHeader(QPainter *painter);

    // A press at a point of the painter.
    void press(Qt::MouseButton button, const QPointF &point);

    double display() const { return m_display; }
    QList<CReportRowIndex *> clickableRows() const { return m_clickable; }

public slots:
    void onHeightChanged() { update(); }
    void onDisplayChanged(double point);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    CReportScrollContent *m_content;
    const QMap<double, CReportMapIndex *> *m_map = nullptr;
    QList<CReportRowIndex *> m_clickable;
    double m_display = 0;
};
