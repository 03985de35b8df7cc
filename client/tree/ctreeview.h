#pragma once
#include <QPoint>
#include <QQuickItem>
#include <QVariantMap>

class CTreeModel;
class CTreeText;
class CTreeViewPrivate;
class CVerticalScroller;

// The native tree view: a tree model shown as rows of 30 px with a thin
// vertical scroll bar, drawn entirely by native child items. The operator
// selects a row with a click or, with selection switched off, drags it out.
// While the server of its rows is not connected it says so in place of the
// rows, and it neither loads nor is empty.
class CTreeView : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(CTreeModel *model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(bool isSelectable READ isSelectable WRITE setSelectable NOTIFY selectableChanged)
public:
    explicit CTreeView(QQuickItem *parent = nullptr);

    CTreeModel *model() const;
    void setModel(CTreeModel *model);
    QString filter() const;
    void setFilter(const QString &filter);
    bool isSelectable() const;
    void setSelectable(bool value);

    Q_INVOKABLE bool isSelected() const;
    Q_INVOKABLE bool isLoading() const;
    Q_INVOKABLE bool isEmpty() const;
    Q_INVOKABLE bool isDisconnected() const;
    Q_INVOKABLE void setSelected(int id);
    Q_INVOKABLE void setSelected(const QString &type, int id);
    Q_INVOKABLE QVariantMap selectionParams() const;
    Q_INVOKABLE QVariantMap nextParams() const;
    Q_INVOKABLE void setSelectionLoading(bool value);

    CTreeViewPrivate *innerView() const { return inner; }
    CVerticalScroller *scroller() const { return bar; }

signals:
    void changed();
    void modelChanged();
    void filterChanged();
    void selectableChanged();
    void selected(const QString &type, int id, int server, const QString &name);
    void dragBegined(const QString &type, int id, int server, const QString &name, const QPoint &pos,
        const QString &icon, const QString &iconColor);
    void dragMoved(const QPoint &pos);
    void dragFinished(const QPoint &pos);

public slots:
    void onWidthChanged();
    void onHeightChanged();
    void onScrollableHeightChanged(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    void select(const QString &type, int id, bool withinMaximum);
    void updateNotice();
    QVariantMap paramsOf(const class CTreeNode *node) const;

    CTreeViewPrivate *inner;
    CVerticalScroller *bar;
    CTreeText *notice;
};
