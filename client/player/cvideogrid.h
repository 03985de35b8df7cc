#pragma once
#include "cvideogridindex.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>

class CVideoGridCellsSelector;
class CVideoGridHorizontalHeaders;
class CVideoGridItem;
class CVideoGridVerticalHeaders;
class CVideoPlayer;

// The observer grid: rows and columns of video players, cells that may span
// several rows and columns, and the layout's JSON form kept in the "settings"
// of an "Observers" record. Every (row, column) of the grid has a cell of its
// own in the pool, shown or hidden; the layout maps the shown cells with
// their spans. In edit mode the grid adds header strips with resize handles
// along its top and left edges (16 pixels) and lets the operator select whole
// cells by dragging across the players, to split and join them.
// GUI thread only; it paints nothing itself.
class CVideoGrid : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(QQuickItem *fullScreenContainer READ fullScreenContainer WRITE setFullScreenContainer NOTIFY
            fullScreenContainerChanged)
public:
    explicit CVideoGrid(QQuickItem *parent = nullptr);
    ~CVideoGrid() override;

    bool editMode() const { return m_editMode; }
    void setEditMode(bool value);
    QQuickItem *fullScreenContainer() const { return m_fullScreenContainer; }
    void setFullScreenContainer(QQuickItem *value);

    Q_INVOKABLE void aplyTemplateBegin(int rows, int columns);
    Q_INVOKABLE void aplyTemplate(int row, int column, int rows, int columns);
    Q_INVOKABLE void aplyTemplateEnd();
    Q_INVOKABLE void splitItems();
    Q_INVOKABLE void unionItems();
    Q_INVOKABLE QList<QObject *> items() const;
    Q_INVOKABLE CVideoGridItem *item(const QPoint &point) const;
    Q_INVOKABLE CVideoGridItem *item(int row, int column) const;
    Q_INVOKABLE QString toJson() const;
    Q_INVOKABLE void fromJson(const QString &value);
    Q_INVOKABLE int server() const { return m_server; }
    Q_INVOKABLE void setServer(int value) { m_server = value; }
    Q_INVOKABLE void compliteInit();

    CVideoGridCellsSelector *selector() const { return m_selector; }
    CVideoGridHorizontalHeaders *horizontalHeaders() const { return m_horizontalHeaders; }
    CVideoGridVerticalHeaders *verticalHeaders() const { return m_verticalHeaders; }
    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columnCount; }
    // The shown cells with their spans, in key order.
    QList<CVideoGridIndex> layoutIndexes() const { return layout.keys(); }
    double rowModificator(int row) const { return rowFactors.value(row, 1.0); }
    double columnModificator(int column) const { return columnFactors.value(column, 1.0); }
    void setRowModificator(int row, double value);
    void setColumnModificator(int column, double value);
    double headerMargin() const { return m_editMode ? 16.0 : 0.0; }

signals:
    void editModeChanged();
    void fullScreenContainerChanged();
    void itemCreated(CVideoGridItem *item);
    void fullscreenViewed(CVideoPlayer *player);
    void normalViewed(CVideoPlayer *player, CVideoGridItem *item);
    void calendarViewed(CVideoPlayer *player);
    void dimentionsViewed(CVideoPlayer *player);
    void fullScreenBegin();
    void fullScreenFinish();

public slots:
    void onWidthChanged();
    void onHeightChanged();
    void onSelected(double sx, double sy, double ex, double ey);
    void onSelectBegin();
    void onItemPositionChanged();
    void onItemCalendarClicked();
    void onItemDimentionsClicked();
    void onRowHeightChanged(int row, int offset);
    void onColumnWidthChanged(int column, int offset);

private:
    using Cells = QMap<CVideoGridIndex, CVideoGridItem *>;

    void updateRows();
    void updateColumns();
    void relayoutWidths();
    void relayoutHeights();
    void showLayout();
    void selectCells(QRectF rect);
    CVideoGridItem *poolCell(int row, int column) const;
    void placeSelector();

    int m_rowCount = 1;
    int m_columnCount = 1;
    int m_server = 0;
    bool m_editMode = false;
    QPointer<QQuickItem> m_fullScreenContainer;
    Cells pool;
    Cells layout;
    QMap<int, double> rowHeights, rowOffsets, columnWidths, columnOffsets;
    QMap<int, double> rowFactors, columnFactors;
    CVideoGridCellsSelector *m_selector = nullptr;
    CVideoGridHorizontalHeaders *m_horizontalHeaders = nullptr;
    CVideoGridVerticalHeaders *m_verticalHeaders = nullptr;
};
