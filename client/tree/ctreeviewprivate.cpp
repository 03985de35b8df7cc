/*
 * Shows the scrolled part of a model through a small pool of row items, which each scroll, resize
 * or model update binds to the nodes now in range. The selection is held twice: as type and id,
 * which outlive a rebuild of the nodes, and as a node pointer, which has to be looked up again
 * after one. select() announces its choice with the selected signal, whereas selectById() does
 * not. The row of the selected node is found anew on each rebinding and may be null while the node
 * is out of range.
 */
#include "ctreeviewprivate.h"

#include "cdatacollection.h"
#include "cdatacollectionitem.h"
#include "ctreedelegate.h"
#include "ctreemodel.h"
#include "ctreenode.h"
#include "ctreeview.h"

#include <QtMath>

namespace {
constexpr double rowHeight = 30;
}

int treeRowPoolSize(double height)
{
    // A height of 300 or 310 gives 11 rows and one of 29 gives 1; the extra row covers the rest of
    // the height.
    return qFloor(height / rowHeight) + 1;
}

CTreeViewPrivate::CTreeViewPrivate(CTreeView *view)
    : QQuickItem(view)
    , view(view)
{
    connect(this, &QQuickItem::widthChanged, this, &CTreeViewPrivate::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CTreeViewPrivate::onHeightChanged);
}

void CTreeViewPrivate::setModel(CTreeModel *model)
{
    if (!model || model == shownModel)
        return;
    if (shownModel)
        disconnect(shownModel, nullptr, this, nullptr);
    shownModel = model;
    connect(model, &CTreeModel::updated, this, &CTreeViewPrivate::onModelUpdated);
    connect(model, &CTreeModel::contentHeightChanged, this, &CTreeViewPrivate::onContentHeightChanged);
    connect(model, &QObject::destroyed, this, &CTreeViewPrivate::onModelDestroyed);
    updateDelegates();
}

// The remembered type and id stay, so the first update of a following model looks for the same
// node again.
void CTreeViewPrivate::onModelDestroyed()
{
    // The rows must not keep nodes of a model that is gone.
    selectedItem = nullptr;
    selectedDelegate = nullptr;
    for (CTreeDelegate *row : qAsConst(rowPool))
        row->setNode(nullptr, 0);
}

void CTreeViewPrivate::onWidthChanged()
{
    for (CTreeDelegate *row : qAsConst(rowPool))
        row->setWidth(width());
    updateDelegates();
}

void CTreeViewPrivate::onHeightChanged()
{
    const int rows = treeRowPoolSize(height());
    if (rows > 0 && rows != rowPool.size()) {
        while (rowPool.size() < rows) {
            auto *row = new CTreeDelegate(this);
            row->setWidth(width());
            rowPool.append(row);
        }
        while (rowPool.size() > rows) {
            CTreeDelegate *row = rowPool.takeLast();
            // Without a model updateDelegates() returns early and would not reset this pointer to
            // a row about to go.
            if (row == selectedDelegate)
                selectedDelegate = nullptr;
            // The row leaves the view at once but is destroyed only when control is back in the
            // event loop.
            row->setParentItem(nullptr);
            row->deleteLater();
        }
    }
    updateDelegates();
}

void CTreeViewPrivate::updateDelegates()
{
    if (!shownModel)
        return;
    selectedDelegate = nullptr;
    const QMap<int, CTreeNode *> shown = shownModel->nodes(offset, offset + height());
    auto next = shown.cbegin();
    for (int i = 0; i < rowPool.size(); ++i) {
        CTreeDelegate *row = rowPool.at(i);
        // Rows stand at fixed multiples of 30 whatever the offset: at offset 45 the first node,
        // with y 30, is drawn at 0, so scrolling moves by whole rows.
        row->setY(rowHeight * i);
        if (next != shown.cend()) {
            row->setNode(next.value(), next.key());
            ++next;
        } else {
            row->setNode(nullptr, 0);
        }
        if (row->node() && row->node() == selectedItem) {
            selectedDelegate = row;
            // Loading belongs to the selected node, not to the row item, so it is set or cleared
            // whenever a row gets another node.
            row->setLoading(selectionLoading);
        } else {
            row->setLoading(false);
        }
    }
}

void CTreeViewPrivate::onScrolled(double value)
{
    if (value == offset)
        return;
    offset = value;
    updateDelegates();
}

void CTreeViewPrivate::onContentHeightChanged(int value)
{
    emit scrollableHeightChanged(value);
}

void CTreeViewPrivate::dropSelection()
{
    selectedId = 0;
    selectedType.clear();
    selectedItem = nullptr;
    selectedDelegate = nullptr;
    selectionLoading = false;
}

void CTreeViewPrivate::onModelUpdated()
{
    // Goes first because the bar may answer by scrolling to the top, which changes the offset used
    // for the rows below.
    emit scrollableHeightChanged(shownModel->contentHeight());
    if (selectedId > 0 && !selectedType.isEmpty()) {
        // The update may have replaced the nodes, so the old pointer is not followed; the node is
        // found by type and id.
        CTreeNode *found = shownModel->node(selectedType, selectedId);
        if (found) {
            found->setSelected(true);
            selectedItem = found;
        } else {
            dropSelection();
        }
    } else {
        // Nothing remembered: a node pointer from before the rebuild is gone.
        selectedItem = nullptr;
    }
    // Listeners already see the renewed selection, though the rows are rebound only after them.
    emit view->changed();
    updateDelegates();
}

void CTreeViewPrivate::redrawRows()
{
    // Rows keep their nodes here and only refresh their look; the selected one is searched for
    // because the selection may have moved to another row.
    selectedDelegate = nullptr;
    for (CTreeDelegate *row : qAsConst(rowPool)) {
        row->updateData();
        if (row->node() && row->node() == selectedItem)
            selectedDelegate = row;
    }
}

void CTreeViewPrivate::select(CTreeNode *node)
{
    // Choosing the selected node again only ends its loading mark and emits nothing.
    if (node == selectedItem) {
        if (selectedDelegate)
            selectedDelegate->setLoading(false);
        return;
    }
    if (selectedItem)
        selectedItem->setSelected(false);
    if (selectedDelegate)
        selectedDelegate->setLoading(false);
    if (!node->source())
        return;
    selectedItem = node;
    node->setSelected(true);
    selectedDelegate = nullptr;
    selectionLoading = false;
    selectedId = node->id();
    selectedType = node->type();
    CDataCollectionItem *item = node->source()->item(shownModel->server(), node->id());
    selectedName = item ? item->name() : QString();
    redrawRows();
    emit selected(node->source()->type(), selectedId, shownModel->server(), selectedName);
}

bool CTreeViewPrivate::selectById(const QString &type, int id)
{
    shownModel->clearSelection();
    redrawRows();
    // Has to follow clearSelection(), since the update it causes may have renewed or dropped
    // selectedItem.
    if (selectedItem && selectedItem->id() == id && selectedItem->type() == type)
        return false;
    CTreeNode *node = shownModel->node(type, id);
    if (!node)
        return false;
    // The model update above marked the remembered node again; only one row is selected.
    if (selectedItem)
        selectedItem->setSelected(false);
    node->setSelected(true);
    selectedItem = node;
    // A selection made this way starts as loading and stays so until setSelectionLoading(false),
    // another choice through select() or the loss of the node.
    selectionLoading = true;
    selectedId = id;
    selectedType = type;
    redrawRows();
    // There is no row when the node is out of range; updateDelegates() applies the kept flag once
    // it scrolls into view.
    if (selectedDelegate)
        selectedDelegate->setLoading(true);
    return true;
}

void CTreeViewPrivate::setSelectionLoading(bool value)
{
    selectionLoading = value;
    if (selectedDelegate)
        selectedDelegate->setLoading(value);
}

void CTreeViewPrivate::dragStart(CTreeNode *node, const QPoint &pos, const QString &icon, const QString &iconColor)
{
    // Without a node the drag ends at once: dragFinished is sent with no dragBegined before it.
    if (!node) {
        emit view->dragFinished(QPoint(0, 0));
        return;
    }
    const int server = shownModel ? shownModel->server() : 0;
    CDataCollectionItem *item = node->source() ? node->source()->item(server, node->id()) : nullptr;
    dragged.id = node->id();
    dragged.type = node->type();
    dragged.icon = icon;
    dragged.iconColor = iconColor;
    dragged.name = item ? item->name() : QString();
    emit view->dragBegined(dragged.type, dragged.id, server, dragged.name, pos, icon, iconColor);
}

void CTreeViewPrivate::drag(const QPoint &pos)
{
    emit view->dragMoved(pos);
}

void CTreeViewPrivate::dragFinish(const QPoint &pos)
{
    emit view->dragFinished(pos);
}
