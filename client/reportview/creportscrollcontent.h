#pragma once
#include <QPointer>
#include <QQuickItem>

class CReportBackend;
class CReportScrollArea;
class CReportScrollContentPainter;
class CReportSettings;

// Binds the report view to an engine and carries the painted surface;
// moved sideways for horizontal scrolling.
class CReportScrollContent : public QQuickItem
{
    Q_OBJECT
public:
    explicit CReportScrollContent(CReportScrollArea *area);

    // Binds the view to an engine or, with none, empties it.
    void setSource(CReportBackend *source);
    CReportBackend *source() const { return m_source; }
    CReportScrollContentPainter *painter() const { return m_painter; }
    CReportScrollArea *area() const { return m_area; }

    // Asks the area for the level selector at a point of the painter.
    void viewLevelsPopup(double x, double y);
    void moveToPoint(double point) { emit displayChanged(point); }
    // The width the report takes on screen: the gutter and the table.
    static double shownWidth(const CReportSettings &settings);

signals:
    void contentGeometryChanged(double width, double height);
    void displayChanged(double point);

public slots:
    void onWidthChanged();
    void onHeightChanged();
    void onGeometryChanged();
    void update();

private:
    CReportScrollArea *m_area;
    CReportBackend *m_source = nullptr;
    CReportScrollContentPainter *m_painter = nullptr;
};
