/*
 * Shows one tree node at a time and turns the mouse into selection or dragging. setNode stores the
 * node and runs updateData, which fetches its item for the model's server and fills the texts and
 * icon; updateElements then places the parts and dims them. In a selectable view a press starts
 * the press effect and the loader and selects the node; otherwise it arms a drag that the moves
 * and the release pass to the view. Expanding and collapsing go to the model, so the row does not
 * change its node itself.
 */
#include "ctreedelegate.h"

#include "cdatacollection.h"
#include "cdatacollectionitem.h"
#include "celementsicon.h"
#include "croundedrectangle.h"
#include "ctreehandle.h"
#include "ctreemodel.h"
#include "ctreenode.h"
#include "ctreetext.h"
#include "ctreeviewprivate.h"

#include <QFont>
#include <QMouseEvent>

namespace {
constexpr qreal rowHeight = 30;
constexpr int indentStep = 20;
constexpr int handleWidth = 20;
const char *const loaderIcon = "qrc:/Images/Icons/Controls/loader.svg";
} // namespace

// Persons take an untinted picture named by both flags: 3 and 2 give MaleSuperuserExchange.svg and
// #ee7e4e, with tint left invalid. Other types use a white picture named by type and flag0 and
// tinted by flag1, so 1 and 0 give a name ending in _1.svg in #cdcbc6.
TreeRowIcon treeRowIcon(const QString &type, int flag0, int flag1)
{
    TreeRowIcon result;
    if (type == QLatin1String("Persons")) {
        QString name = flag0 == 2 ? "Female" : flag0 == 3 ? "MaleSuperuser" : flag0 == 4 ? "FemaleSuperuser" : "Male";
        result.colorName = QStringLiteral("#6bc57f");
        if (flag1 == 2) {
            name += QLatin1String("Exchange");
            result.colorName = QStringLiteral("#ee7e4e");
        }
        result.source = ":/Images/Icons/Green/" + name + ".svg";
        return result;
    }
    const char *tint = flag1 == 0 ? "#cdcbc6" : flag1 == 1 ? "#6bc57f" : flag1 == 2 ? "#ee7e4e" : "#77848c";
    result.tint = QColor(QLatin1String(tint));
    result.colorName = result.tint.name();
    result.source = ":/Images/Icons/White/" + type + "_" + QString::number(flag0) + ".svg";
    return result;
}

CTreeDelegate::CTreeDelegate(CTreeViewPrivate *view)
    : QQuickItem(view)
    , view(view)
    , handle(new CTreeHandle(this))
    , content(new QQuickItem(this))
    , loader(new CElementsIcon(content))
    , icon(new CElementsIcon(content))
    , nameText(new CTreeText(content))
    , descriptionText(new CTreeText(content))
    , pressEffect(new CRoundedRectangle(content))
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setHeight(rowHeight);

    handle->setSize(QSizeF(handleWidth, rowHeight));
    handle->setZ(10);
    handle->setVisible(false);
    content->setHeight(rowHeight);
    // The press effect grows into a circle wider than the row; clipping keeps it and long texts
    // inside the content.
    content->setClip(true);
    content->setVisible(false);

    loader->setPosition(QPointF(4, 4));
    loader->setSize(QSizeF(24, 24));
    loader->setSource(QString::fromLatin1(loaderIcon));
    loader->setVisible(false);
    icon->setPosition(QPointF(4, 4));
    icon->setSize(QSizeF(22, 22));

    nameText->setX(30);
    nameText->setColor(QColor("#808080"));
    nameText->setPixelSize(12);
    descriptionText->setX(30);
    descriptionText->setColor(QColor("#999999"));
    descriptionText->setPixelSize(8);

    pressEffect->setColor(QColor(0, 0, 0, 15));
    pressEffect->setVisible(false);

    for (QPropertyAnimation *side : { &pressWidth, &pressHeight }) {
        side->setTargetObject(pressEffect);
        side->setDuration(250);
        side->setStartValue(0.0);
        // The group becomes the parent of these members. They are declared after it, so they are
        // destroyed first and leave the group before it deletes its children.
        pressAnimation.addAnimation(side);
    }
    pressWidth.setPropertyName("width");
    pressHeight.setPropertyName("height");
    connect(&pressAnimation, &QAbstractAnimation::stateChanged, this,
        [this](QAbstractAnimation::State state, QAbstractAnimation::State old) {
            if (state == QAbstractAnimation::Running && old == QAbstractAnimation::Stopped)
                onBackgroundAnimationStarted();
        });
    connect(&pressAnimation, &QAbstractAnimation::finished, this, &CTreeDelegate::onBackgroundAnimationFinished);
    connect(pressEffect, &QQuickItem::widthChanged, this, &CTreeDelegate::onBackgroundWidthChanged);

    loaderAnimation.setTargetObject(loader);
    loaderAnimation.setPropertyName("rotation");
    loaderAnimation.setStartValue(0.0);
    loaderAnimation.setEndValue(360.0);
    loaderAnimation.setDuration(1000);
    loaderAnimation.setLoopCount(-1);
}

int CTreeDelegate::indent() const
{
    return shownNode ? shownNode->level() * indentStep : 0;
}

void CTreeDelegate::setNode(CTreeNode *node, double)
{
    shownNode = node;
    updateData();
}

void CTreeDelegate::updateData()
{
    CTreeModel *model = view->model();
    // Without a node, model or item the row's parts are hidden, but it stays bound to its node.
    CDataCollectionItem *item = shownNode && model ? shownNode->item(model->server()) : nullptr;
    if (!item) {
        dimmed = false;
        handle->setVisible(false);
        content->setVisible(false);
        return;
    }
    const QString type = shownNode->source() ? shownNode->source()->type() : QString();
    QString name = item->name();
    if (shownNode->countIsVisible())
        name += " (" + QString::number(shownNode->itemsCount()) + ")";
    content->setVisible(true);
    // A row rebound to an unselected node must not go on showing the loader of the previous one.
    if (!shownNode->isSelected() && loaderAnimation.state() == QAbstractAnimation::Running)
        stopLoader();
    nameText->setWeight(shownNode->isSelected() ? QFont::Bold : QFont::Normal);
    nameText->setText(name);
    descriptionText->setText(item->description());
    if (!type.isEmpty()) {
        const TreeRowIcon chosen = treeRowIcon(type, item->flag(0), item->flag(1));
        iconColour = chosen.colorName;
        // Rows rebound to a node of the same look keep their texture.
        if (chosen.source != icon->source() || chosen.tint != icon->color() || !icon->hasTexture())
            icon->setData(chosen.source, chosen.tint);
    }
    // Has to follow the texts, as the vertical places depend on whether there is a description.
    updateElements();
}

void CTreeDelegate::updateElements()
{
    const int left = indent();
    if (shownNode && shownNode->isParent()) {
        handle->setX(left);
        handle->setExpanded(shownNode->isExpanded());
        handle->setVisible(true);
    } else {
        handle->setVisible(false);
    }
    // The handle's place is kept free on rows without children too, so names of one level line up.
    // At level 2 the content starts at 40 + 20 = 60.
    content->setX(left + handleWidth);
    content->setWidth(width() - (left + handleWidth));
    // A narrow or deeply indented row would otherwise give a negative width.
    nameText->setWidth(qMax(0.0, content->width() - nameText->x()));
    descriptionText->setWidth(nameText->width());
    if (!descriptionText->text().isEmpty()) {
        nameText->setY(3);
        descriptionText->setY(15);
        descriptionText->setVisible(true);
    } else {
        nameText->setY(8);
        descriptionText->setY(0);
        descriptionText->setVisible(false);
    }
    CTreeModel *model = view->model();
    // A non-null item implies a model, which the test below relies on.
    CDataCollectionItem *item = shownNode && model ? shownNode->item(model->server()) : nullptr;
    // Flag 3 as the item holds it marks a dimmed row while archived items are shown.
    dimmed = item && model->isViewArchive() && item->flag(3) == 1;
    const qreal opacity = dimmed ? 0.5 : 1.0;
    icon->setOpacity(opacity);
    nameText->setOpacity(opacity);
    descriptionText->setOpacity(opacity);
}

void CTreeDelegate::stopLoader()
{
    loaderAnimation.stop();
    loader->setVisible(false);
    icon->setVisible(true);
}

void CTreeDelegate::setLoading(bool value)
{
    if (loading == value)
        return;
    loading = value;
    if (value) {
        icon->setVisible(false);
        loader->setVisible(true);
        loaderAnimation.start();
    } else {
        stopLoader();
    }
}

void CTreeDelegate::expand()
{
    if (shownNode && view->model())
        view->model()->expand(shownNode);
}

void CTreeDelegate::collapse()
{
    if (shownNode && view->model())
        view->model()->collapse(shownNode);
}

void CTreeDelegate::onBackgroundAnimationStarted()
{
    pressEffect->setPosition(QPointF(pressCentre, 15));
    pressEffect->setSize(QSizeF(0, 0));
    pressEffect->setVisible(true);
}

void CTreeDelegate::onBackgroundAnimationFinished()
{
    pressEffect->setPosition(QPointF(pressCentre, 15));
    pressEffect->setSize(QSizeF(0, 0));
    pressEffect->setVisible(false);
}

void CTreeDelegate::onBackgroundWidthChanged()
{
    // Keeps the growing square centred on the press and round: at width 100 and centre 80 it
    // stands at 30, -35 with radius 50.
    const qreal w = pressEffect->width();
    pressEffect->setPosition(QPointF(pressCentre - w / 2, 15 - w / 2));
    pressEffect->setRadius(w / 2);
}

QPoint CTreeDelegate::dragPosition(QMouseEvent *event) const
{
    // Gives the screen position of the row's top left corner as if it hung on the pointer: pressed
    // at 50, 10 and now at 500, 300, it is 450, 290.
    const QPointF screen = event->screenPos();
    return QPoint(qRound(screen.x()), qRound(screen.y())) - QPoint(pressX, pressY);
}

void CTreeDelegate::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    if (view->isSelectable()) {
        if (nameText->weight() <= 57)
            nameText->setWeight(QFont::Bold);
        // The effect lives in content coordinates: a press at 100 with the content at 60 gives 40.
        pressCentre = qRound(event->localPos().x()) - content->x();
        // Starting a running animation does nothing, so a quick second press needs the stop to
        // begin again from zero.
        pressAnimation.stop();
        const qreal end = width() + width() * 0.1;
        pressWidth.setEndValue(end);
        pressHeight.setEndValue(end);
        pressAnimation.start();
        if (shownNode) {
            setLoading(true);
            view->select(shownNode);
        }
        return;
    }
    pressed = true;
    pressX = qRound(event->localPos().x());
    pressY = qRound(event->localPos().y());
}

void CTreeDelegate::mouseMoveEvent(QMouseEvent *event)
{
    if (!pressed)
        return;
    const QPoint position = dragPosition(event);
    if (dragging) {
        view->drag(position);
        return;
    }
    // The first move after the press starts the drag; later moves report positions.
    view->dragStart(shownNode, position, icon->source(), iconColour);
    dragging = true;
}

void CTreeDelegate::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    if (dragging) {
        // The position is derived from the press point, so it is read before that is reset.
        view->dragFinish(dragPosition(event));
        pressX = 0;
        pressY = 0;
        dragging = false;
    }
}

void CTreeDelegate::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    // The base class emits the size signals and updates anchors, so its call must stay.
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        updateElements();
}
