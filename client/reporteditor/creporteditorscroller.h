/*
 * Declares a bar that works in two units: scrollAt() and scroll() take track units, while
 * scrollPosition() answers in content units. The lengths and the relation are cached by
 * updateHandleRect(), so they are as old as its last run with content present.
 */
#pragma once
#include <QQuickItem>

class CReportEditorScrollArea;
class CReportEditorScrollHandle;

// One painted scroll bar track of the designer's scroll area with its handle.
class CReportEditorScroller : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(ScrollerOrientation orientation READ orientation CONSTANT)
public:
    enum ScrollerOrientation { Vertical = 0, Horizontal = 1 };
    Q_ENUM(ScrollerOrientation)

    // QML may create one alone: without an area it places nothing.
    explicit CReportEditorScroller(CReportEditorScrollArea *area = nullptr, ScrollerOrientation orientation = Vertical);

    Q_INVOKABLE ScrollerOrientation orientation() const { return scrollerOrientation; }
    Q_INVOKABLE void updateGeometry() { parentGeometryChanged(); }

    CReportEditorScrollHandle *handle() const { return scrollHandle; }
    double relation() const { return viewRelation; }
    double contentLength() const { return lastContentLength; }
    double viewLength() const { return lastViewLength; }
    // How far the content is shifted: 0 without content.
    double scrollPosition() const;
    void scrollAt(double position);
    void scroll(double delta);
    void updateHandleRect();

signals:
    void positionChanged();

public slots:
    void parentGeometryChanged();
    void handleMoved(double dx, double dy);
    void handleHovered(bool) { }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool vertical() const { return scrollerOrientation == Vertical; }
    // Read from the bar itself, which parentGeometryChanged() stretches to the area's length.
    double trackLength() const { return vertical() ? height() : width(); }
    double areaLength() const;
    double contentLengthNow() const;

    CReportEditorScrollHandle *scrollHandle = nullptr;
    double lastContentLength = 0;
    double lastViewLength = 0;
    // View length divided by content length, 1 for content without length, and 0 until content is
    // first measured.
    double viewRelation = 0;
    double lastClick = 0;
    // Null for a bar created alone; otherwise also the parent item, which owns this bar.
    CReportEditorScrollArea *area = nullptr;
    ScrollerOrientation scrollerOrientation;
};
