#pragma once
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QVector>

class CTreeDelegate;
class CTreeModel;
class CTreeNode;
class CTreeView;

// The row being dragged out of the tree.
struct DragNode {
    int id = 0;
    QString type;
    QString name;
    QString icon;
    QString iconColor;
};

// Rows a tree view of that height keeps: ⌊height / 30⌋ + 1.
int treeRowPoolSize(double height);

// The inner view of a tree view: the selection state and a small pool of row
// items, rebound to the nodes of the shown range on every scroll and model
// update, so its cost does not grow with the size of the tree.
class CTreeViewPrivate : public QQuickItem
{
    Q_OBJECT
public:
    explicit CTreeViewPrivate(CTreeView *view);

    CTreeModel *model() const { return shownModel.data(); }
    void setModel(CTreeModel *model);
    bool isSelectable() const { return selectable; }
    void setSelectable(bool value) { selectable = value; }

    void select(CTreeNode *node);
    void dragStart(CTreeNode *node, const QPoint &pos, const QString &icon, const QString &iconColor);
    void drag(const QPoint &pos);
    void dragFinish(const QPoint &pos);

    // Selection by the page (the view checks the preconditions); false when
    // the node was selected already or the model lays out no such node.
    bool selectById(const QString &type, int id);
    void setSelectionLoading(bool value);
    CTreeNode *selectedNode() const { return selectedItem; }
    CTreeDelegate *selectedRow() const { return selectedDelegate; }
    bool isSelectionLoading() const { return selectionLoading; }
    const DragNode &dragNode() const { return dragged; }

    const QVector<CTreeDelegate *> &rows() const { return rowPool; }
    double rowOffset() const { return offset; }
    void updateDelegates();

signals:
    void scrollableHeightChanged(int value);
    void selected(const QString &type, int id, int server, const QString &name);

public slots:
    void onScrolled(double value);
    void onWidthChanged();
    void onHeightChanged();
    void onModelUpdated();
    void onContentHeightChanged(int value);

private:
    void redrawRows();
    void dropSelection();
    void onModelDestroyed();

    CTreeView *view;
    QPointer<CTreeModel> shownModel;
    CTreeDelegate *selectedDelegate = nullptr;
    CTreeNode *selectedItem = nullptr;
    bool selectionLoading = false;
    int selectedId = 0;
    QString selectedType;
    QString selectedName;
    DragNode dragged;
    QVector<CTreeDelegate *> rowPool;
    bool selectable = true;
    double offset = 0;
};
