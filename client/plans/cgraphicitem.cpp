/*
 * Builds the parts of a plan item and keeps them in step: its data, its geometry, the visual in
 * the layer and, in edit mode, a drag frame with point handles. Geometry changes arrive at
 * onGeometryChanged, which places the visual, frame and handles and then tells listeners. Data
 * changes go through setData, which redraws the visual. Handles are made when first needed, and
 * their place is remembered until then.
 */
#include "cgraphicitem.h"

#include "cgraphicgeometry.h"
#include "cgraphicitemframe.h"
#include "cgraphiclayout.h"
#include "cgraphicpainteditem.h"
#include "cgraphicpainter.h"
#include "cgraphicpoint.h"
#include "cgraphicscene.h"

// This way of construction skips init, so no geometry, visual or frame is built.
CGraphicItem::CGraphicItem(QObject *parent) : QObject(parent), id(QUuid::createUuid())
{
    setObjectName(QStringLiteral("CGraphicItem"));
}

CGraphicItem::CGraphicItem(CGraphicLayout *layout, CGraphics::ItemType type, const QVariantHash &data)
    : CGraphicItem(layout, type, QUuid::createUuid(), data)
{
}

CGraphicItem::CGraphicItem(
    CGraphicLayout *layout, CGraphics::ItemType type, const QUuid &uid, const QVariantHash &data)
    : QObject(layout), layer(layout), kind(type), id(uid), values(data)
{
    init();
}

void CGraphicItem::init()
{
    setObjectName(QStringLiteral("CGraphicItem"));
    const CGraphics::FrameType shapeType = frameType(kind);
    CGraphicScene *scene = layer ? layer->scene() : nullptr;
    // An item without a scene counts as not being edited; it gets no frame, and makeHandles then
    // returns early.
    const bool editing = scene && !scene->viewMode();
    if (editing)
        editFrame = new CGraphicItemFrame(this, shapeType);
    shape = new CGraphicGeometry(this, values);
    connect(shape, &CGraphicGeometry::changed, this, &CGraphicItem::onGeometryChanged);

    visual = new CGraphicPaintedItem(this);
    visual->setTransformOrigin(QQuickItem::Left);
    // onGeometryChanged puts a line's visual at the anchor minus these offsets, so this point
    // falls on the line's start and rotation turns about it.
    visual->setTransformOriginPoint(QPointF(CGraphicPainter::offsetX(this), CGraphicPainter::offsetY(this)));
    if (layer)
        layer->append(visual);

    handles.clear();
    isSelected = false;
    // Building the geometry announced nothing, so the first placement has to be called by hand.
    onGeometryChanged();
}

CGraphicItem::~CGraphicItem()
{
    // deleteLater keeps the pieces alive until control returns to the event loop, so a handler of
    // theirs that is still running can finish.
    if (editFrame)
        editFrame->deleteLater();
    if (visual)
        visual->deleteLater();
    for (CGraphicPoint *point : qAsConst(handles))
        point->deleteLater();
    handles.clear();
    values.clear();
}

QVariantHash CGraphicItem::data()
{
    // Position, size and angle reach the stored values only here; reading a single value by name
    // does not bring them up to date first.
    if (shape)
        shape->updateData(&values);
    return values;
}

QVariant CGraphicItem::data(const QString &name) const
{
    return values.value(name);
}

void CGraphicItem::setData(const QString &name, const QVariant &value)
{
    // A color is signalled and redrawn even when it is equal to the stored one; for other names an
    // equal value ends here.
    if (name != QLatin1String("color") && values.value(name) == value)
        return;
    values.insert(name, value);
    // A label's text and font make its height before anything draws it.
    if (kind == CGraphics::LABEL && shape) {
        shape->setHeight(CGraphicPainter::labelHeight(this));
        shape->fix();
    }
    emit dataChanged(name);
    if (visual)
        visual->redraw();
    // A new background picture leaves the shape untouched, so listeners to the geometry signal are
    // told separately.
    if (kind == CGraphics::BACKGROUND && name == QLatin1String("src"))
        emit geometryChanged();
}

void CGraphicItem::move(int dx, int dy)
{
    if (!shape)
        return;
    if (dx != 0) {
        shape->shiftX0(dx);
        shape->shiftX1(dx);
    }
    if (dy != 0) {
        shape->shiftY0(dy);
        shape->shiftY1(dy);
    }
    // The shifts touched only the points, so the anchor must be derived again before fix. A
    // rectangle from (10, 20) to (40, 60) moved by (5, 0) runs from (15, 20) to (45, 60), with its
    // anchor at x 15 and its size still 30 by 40.
    if (frameType(kind) == CGraphics::RECTANGLE)
        shape->updateRect();
    else
        shape->updateAngle();
    shape->fix();
}

void CGraphicItem::select()
{
    isSelected = true;
    viewFrame();
    emit itemSelected();
}

void CGraphicItem::unselect()
{
    isSelected = false;
    hideFrame();
}

QVector<CGraphicPoint *> CGraphicItem::points()
{
    makeHandles();
    return handles;
}

void CGraphicItem::makeHandles()
{
    CGraphicScene *scene = layer ? layer->scene() : nullptr;
    if (!editFrame || !handles.isEmpty() || !scene)
        return;
    const QVector<CGraphics::PointType> kinds = frameType(kind) == CGraphics::RECTANGLE
        ? QVector<CGraphics::PointType> { CGraphics::TOP_LEFT, CGraphics::BOTTOM_LEFT, CGraphics::TOP_RIGHT,
              CGraphics::BOTTOM_RIGHT }
        : QVector<CGraphics::PointType> { CGraphics::LINE_START, CGraphics::LINE_END };
    for (CGraphics::PointType point : kinds) {
        auto *handle = new CGraphicPoint(scene->points(), this, point);
        // Hidden until the frame shows.
        handle->setVisible(false);
        handles.append(handle);
    }
    // Handles made late take the place saved by the last placeHandles call, since no geometry
    // change need follow to position them.
    placeHandles(handlesPlace.x(), handlesPlace.y(), handlesPlace.width(), handlesPlace.height());
}

void CGraphicItem::viewFrame()
{
    if (!editFrame)
        return;
    makeHandles();
    editFrame->view();
    for (CGraphicPoint *point : qAsConst(handles))
        point->setVisible(true);
}

void CGraphicItem::hideFrame()
{
    if (!editFrame)
        return;
    editFrame->hide();
    for (CGraphicPoint *point : qAsConst(handles))
        point->setVisible(false);
}

CGraphics::FrameType CGraphicItem::frameType(CGraphics::ItemType type)
{
    // The shape decides whether an item gets four corner handles or two end handles, and whether a
    // move ends in updateRect or updateAngle. Types not listed, doors and labels among them, count
    // as lines.
    switch (type) {
    case CGraphics::BACKGROUND:
    case CGraphics::AREA:
    case CGraphics::AREA_INDICATOR:
    case CGraphics::VIDEO_PLAYER:
    case CGraphics::DOOR_INDICATOR:
        return CGraphics::RECTANGLE;
    default:
        return CGraphics::LINE;
    }
}

void CGraphicItem::render(QPainter *painter, int pass)
{
    CGraphicPainter::render(this, painter, pass);
}

void CGraphicItem::setIndicatorVisible(bool)
{
}

QVariantHash CGraphicItem::params()
{
    return QVariantHash();
}

void CGraphicItem::deleteThis(bool leaveLayer)
{
    // The visual leaves the layer at once when asked, while the item itself lives until the event
    // loop deletes it.
    if (leaveLayer && layer)
        layer->remove(visual);
    deleteLater();
}

void CGraphicItem::setPiecesVisible(bool visible)
{
    // The item's own flag: while the scene is hidden (as it is while a plan
    // is read) every visual reads as invisible, and a hidden one must stay so.
    if (visual)
        visual->setOnPlan(visible);
    // What the item shows may have changed while it was hidden; the door indicator, for one,
    // stores its new event just before this call.
    if (visual && visible)
        visual->redraw();
    if (editFrame)
        editFrame->setOnPlan(visible);
}

void CGraphicItem::setSizeLimits(int minimumWidth, int minimumHeight, int maximumWidth, int maximumHeight)
{
    widthMin = minimumWidth;
    heightMin = minimumHeight;
    widthMax = maximumWidth;
    heightMax = maximumHeight;
}

void CGraphicItem::placeHandles(int x, int y, int width, int height)
{
    // Saved even when there are no handles yet, for makeHandles to use.
    handlesPlace = QRect(x, y, width, height);
    for (CGraphicPoint *point : qAsConst(handles)) {
        switch (point->type()) {
        case CGraphics::TOP_LEFT:
            point->setPosition(QPointF(x - 4, y - 4));
            break;
        case CGraphics::BOTTOM_LEFT:
            point->setPosition(QPointF(x - 4, y + height - 5));
            break;
        case CGraphics::TOP_RIGHT:
            // With x 100 and width 50 a right handle lands at 145, 4 pixels before the last column
            // 149, just as a left one lands at 96, 4 before the first.
            point->setPosition(QPointF(x + width - 5, y - 4));
            break;
        case CGraphics::BOTTOM_RIGHT:
            point->setPosition(QPointF(x + width - 5, y + height - 5));
            break;
        case CGraphics::LINE_START:
            // Line ends come from the points and not from the passed rectangle, which knows
            // nothing of the angle.
            point->setPosition(QPointF(shape->x0() - 4, shape->y0() - 4));
            break;
        case CGraphics::LINE_END:
            point->setPosition(QPointF(shape->x1() - 4, shape->y1() - 4));
            break;
        }
    }
}

void CGraphicItem::onGeometryChanged()
{
    if (!shape)
        return;
    // A door is kept as high as it is wide, and a label's height follows its text. fix is not
    // called here, so these changes do not start another round of signals.
    if (kind == CGraphics::DOOR)
        shape->setHeight(shape->width());
    else if (kind == CGraphics::LABEL)
        shape->setHeight(CGraphicPainter::labelHeight(this));
    int x = shape->x();
    int y = shape->y();
    int width = shape->width();
    int height = shape->height();
    const double angle = shape->angle();
    if (frameType(kind) == CGraphics::RECTANGLE) {
        // Dragging a corner past the opposite one leaves a negative size: x 100 with width -30 is
        // shown as x 70 with width 30. Only the local copies are flipped, so the geometry keeps
        // its sign.
        if (width < 0) {
            x += width;
            width = -width;
        }
        if (height < 0) {
            y += height;
            height = -height;
        }
        const QRectF rect(x, y, width, height);
        visual->setRect(rect);
        if (editFrame)
            editFrame->setRect(rect);
        placeHandles(x, y, width, height);
    } else {
        const double ox = CGraphicPainter::offsetX(this);
        const double oy = CGraphicPainter::offsetY(this);
        // The visual is laid out flat and rotated afterwards. With x 50, width 100 and a
        // horizontal offset of 10 it starts at 40 and is 120 wide, which leaves 10 pixels beyond
        // each end.
        const QRectF rect(x - ox, y - oy, width + 2 * ox, height);
        visual->setRect(rect);
        visual->setRotation(angle);
        if (editFrame) {
            editFrame->setRect(rect);
            editFrame->setAngle(angle);
            placeHandles(x, y, width, height);
        }
    }
    // Sent last, so listeners find the visual already in its new place.
    emit geometryChanged();
}
