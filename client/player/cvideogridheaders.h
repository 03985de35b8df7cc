#pragma once
#include <QList>
#include <QPointer>
#include <QQuickItem>

class CVideoGrid;
class CVideoGridHandler;
class CVideoGridHeader;

// A header strip of the observer grid in edit mode: one header per column
// (or row) and a resize handle on every boundary between two of them.
class CVideoGridHeaders : public QQuickItem
{
    Q_OBJECT
public:
    explicit CVideoGridHeaders(CVideoGrid *grid);

    void setHeadersCount(int value);
    int headersCount() const { return headers.size(); }
    void clear();
    QList<CVideoGridHeader *> headerItems() const { return headers; }
    QList<CVideoGridHandler *> handlerItems() const { return handlers; }

public slots:
    virtual void onResize(int index, double offset) = 0;

protected slots:
    virtual void onParentWidthChanged() {}
    virtual void onParentHeightChanged() {}

protected:
    virtual void updateHeaders() = 0;
    // Moves the boundary after header `index` to `offset` along the strip,
    // keeping both neighbours at least 16 pixels deep, and hands the grid
    // both new sizes as factors of an equal share.
    void resizePair(int index, double offset, bool horizontal);

    QPointer<CVideoGrid> grid;
    int count = 0;
    QList<CVideoGridHeader *> headers;
    QList<CVideoGridHandler *> handlers;
};
