/*
 * Joins the inner row view, the scroll bar and the notice into one item. A wheel turn moves the
 * bar, whose scrolled signal shifts the rows of the inner view; in return the inner view reports
 * the model's content height, which becomes the bar's maximum. Selection by type or id runs
 * through select(), which marks the node and then scrolls to it if needed. Queries about the
 * selection and state also work before a model is set.
 */
#include "ctreeview.h"

#include "cdatacollection.h"
#include "cdatacollectionitem.h"
#include "ctreemodel.h"
#include "ctreenode.h"
#include "ctreetext.h"
#include "ctreeviewprivate.h"
#include "cverticalscroller.h"

#include <QCoreApplication>
#include <QWheelEvent>

namespace {
constexpr double barWidth = 7;
constexpr double noticeLeft = 20;
constexpr double noticeTop = 20;
const QColor noticeColor(0x76, 0x83, 0x8b);
}

CTreeView::CTreeView(QQuickItem *parent)
    : QQuickItem(parent)
    , inner(new CTreeViewPrivate(this))
    , bar(new CVerticalScroller(this))
    , notice(new CTreeText(this))
{
    notice->setObjectName(QStringLiteral("serverNotice"));
    notice->setText(QCoreApplication::translate("CTreeView", "Server is not connected"));
    notice->setColor(noticeColor);
    notice->setPixelSize(14);
    notice->setPosition(QPointF(noticeLeft, noticeTop));
    notice->setVisible(false);
    inner->setSize(QSizeF(width(), height()));
    bar->setSize(QSizeF(barWidth, height()));
    bar->scrollTo(0);
    connect(inner, &CTreeViewPrivate::selected, this, &CTreeView::selected);
    connect(bar, &CVerticalScroller::scrolled, inner, &CTreeViewPrivate::onScrolled);
    connect(this, &QQuickItem::widthChanged, this, &CTreeView::onWidthChanged);
    connect(this, &QQuickItem::heightChanged, this, &CTreeView::onHeightChanged);
    connect(inner, &CTreeViewPrivate::scrollableHeightChanged, this, &CTreeView::onScrollableHeightChanged);
    setClip(true);
}

CTreeModel *CTreeView::model() const
{
    return inner->model();
}

void CTreeView::setModel(CTreeModel *model)
{
    // A null model is ignored, so a model can be replaced here but not taken away.
    if (!model || model == inner->model())
        return;
    // Cuts this view's own connection only; the inner view drops its connections in its own
    // setModel().
    if (inner->model())
        disconnect(inner->model(), &CTreeModel::updated, this, &CTreeView::updateNotice);
    inner->setModel(model);
    connect(model, &CTreeModel::updated, this, &CTreeView::updateNotice);
    // The height signals report later changes only, so the bar needs the present height now.
    bar->setMax(model->contentHeight());
    updateNotice();
    emit modelChanged();
}

QString CTreeView::filter() const
{
    return inner->model() ? inner->model()->filter() : QString();
}

void CTreeView::setFilter(const QString &filter)
{
    if (inner->model() && inner->model()->setFilter(filter))
        emit filterChanged();
}

bool CTreeView::isSelectable() const
{
    return inner->isSelectable();
}

void CTreeView::setSelectable(bool value)
{
    if (inner->isSelectable() == value)
        return;
    inner->setSelectable(value);
    emit selectableChanged();
}

void CTreeView::onWidthChanged()
{
    bar->setX(width() - bar->width());
    inner->setWidth(width() - barWidth);
    // At a width of 207 the rows get 200 and the notice 180; below 27 the notice stays at 0
    // instead of going negative.
    notice->setWidth(qMax(0.0, inner->width() - noticeLeft));
}

void CTreeView::updateNotice()
{
    notice->setVisible(isDisconnected());
}

void CTreeView::onHeightChanged()
{
    bar->setHeight(height());
    inner->setHeight(height());
}

void CTreeView::onScrollableHeightChanged(int value)
{
    bar->setMax(value);
    // Content shorter than the bar needs no scrolling, so 90 px of rows in a 300 px view go back
    // to the top.
    if (bar->height() > value)
        bar->scrollTo(0);
    // modelChanged thus follows each model update too, not only a new model.
    emit modelChanged();
}

void CTreeView::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // A mainly sideways turn is left to the items behind; a tie counts as vertical.
    if (qAbs(angle.y()) < qAbs(angle.x())) {
        event->ignore();
        return;
    }
    // Qt gives a turn away from the user as a positive angle, while offsets grow downwards, hence
    // the minus.
    bar->scrollOn(-angle.y());
    event->accept();
}

bool CTreeView::isSelected() const
{
    CTreeModel *model = inner->model();
    // A selected node counts only while the model gives it a position; a negative one means it is
    // not laid out.
    return model && inner->selectedNode() && model->nodePosition(inner->selectedNode()) >= 0;
}

bool CTreeView::isLoading() const
{
    return inner->model() && !isDisconnected() && inner->model()->isLoading();
}

bool CTreeView::isEmpty() const
{
    return !inner->model() || (!isDisconnected() && inner->model()->isEmpty());
}

bool CTreeView::isDisconnected() const
{
    return inner->model() && inner->model()->isDisconnected();
}

void CTreeView::setSelected(int id)
{
    if (inner->model())
        select(inner->model()->type(), id, true);
}

void CTreeView::setSelected(const QString &type, int id)
{
    select(type, id, false);
}

void CTreeView::select(const QString &type, int id, bool withinMaximum)
{
    CTreeModel *model = inner->model();
    if (!isSelectable() || !model || type != model->type())
        return;
    // False also covers a node that was already selected, so selecting it again does not scroll
    // back to it.
    if (!inner->selectById(type, id))
        return;
    CTreeNode *node = inner->selectedNode();
    const double p = model->nodePosition(node);
    // The selection stands even when scrolling is skipped here.
    if (p < 0 || (withinMaximum && p > bar->max()))
        return;
    // With 60 to 360 shown, a row at 90 leaves the bar alone and one at 390 scrolls it to 390.
    if (p < bar->displayFrom() || p > bar->displayTo())
        bar->scrollTo(p);
}

void CTreeView::setSelectionLoading(bool value)
{
    inner->setSelectionLoading(value);
}

QVariantMap CTreeView::paramsOf(const CTreeNode *node) const
{
    // Callers find all five keys in the map even when there is no node, model or item.
    QVariantMap params{ { "type", QString() }, { "server", 0 }, { "id", 0 }, { "name", QString() },
        { "icon", QString() } };
    CTreeModel *model = inner->model();
    if (!node || !model)
        return params;
    // Removes "New" wherever it occurs, so "ItemNew" is reported as "Item" and shares its icons.
    // type() returns a copy, so the collection's own type is untouched.
    const QString type = node->type().remove(QStringLiteral("New"));
    params["type"] = type;
    params["server"] = model->server();
    params["id"] = node->id();
    CDataCollectionItem *item = node->source() ? node->source()->item(model->server(), node->id()) : nullptr;
    if (item) {
        params["name"] = item->name();
        params["icon"] = "/Images/Icons/White/" + type + "_" + QString::number(item->flag(0)) + ".svg";
    }
    return params;
}

QVariantMap CTreeView::selectionParams() const
{
    return paramsOf(inner->selectedNode());
}

QVariantMap CTreeView::nextParams() const
{
    CTreeNode *node = inner->selectedNode();
    CTreeModel *model = inner->model();
    if (!isSelectable() || !node || !model)
        return paramsOf(nullptr);
    // The model may have no next node; paramsOf() then returns the defaults.
    return paramsOf(model->nextNode(node->type(), node->id()));
}
