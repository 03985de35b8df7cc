/*
 * Holds a plan as items sorted into one layer per kind, and lets the user draw, select, delete,
 * load and save them. Mouse drawing and XML loading both go through createItem(), which builds the
 * item, its companion and the signal connections and enters it in the tables. sceneState tells
 * drawing (0) from editing (1), and current is the item that selection and deletion act on.
 * Changes of geometry raise viewDirty, and showVisualsInView() answers it before a frame is drawn.
 * While the plan is watched, an events list filtered by the doors' channels feeds those doors.
 */
#include "cgraphicscene.h"

#include "cabstractdataprovider.h"
#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphiccamera.h"
#include "cgraphiccanvas.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicgeometry.h"
#include "cgraphicimage.h"
#include "cgraphicitemframe.h"
#include "cgraphicpopup.h"
#include "cgraphicscenegrid.h"
#include "cgraphicselector.h"
#include "cgraphicvideopopup.h"
#include "cgraphicpainteditem.h"
#include "cobjectlist.h"
#include "cskudchannelscollection.h"
#include "cskudchannelscollectionitem.h"
#include "cvisitsmodel.h"
#include "planslog.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QSet>
#include <QXmlStreamReader>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// A data value as a whole number, or the fallback when the key is absent.
int intValue(const QVariantHash &data, const QString &key, int fallback)
{
    // A key that is present but holds no number gives 0, not the fallback, because that is what
    // QVariant::toInt() returns then.
    return data.contains(key) ? data.value(key).toInt() : fallback;
}

// Nested wall "children" are read no deeper than this.
constexpr int maxChildrenDepth = 32;

// Indexed by the item kind: the blank entry stands at 0 because BACKGROUND is 1, so DOOR, 4, finds
// "DOOR". loadXMLElement() compares against the same words, so a name changed here has to change
// there too.
const char *const typeNames[] = { "", "BACKGROUND", "AREA", "WALL", "DOOR", "WINDOW", "LABEL", "CAMERA" };

// These keys hold booleans, which QVariant would write as "true" or "false". flagAttribute() takes
// nothing but "1" for true, so attributeText() writes them as 1 and 0 to let them survive saving
// and loading.
bool isFlagKey(const QString &key)
{
    return key == QLatin1String("bold") || key == QLatin1String("italic") || key == QLatin1String("flipHorizontal")
        || key == QLatin1String("flipVertical");
}

QString attributeText(const QString &key, const QVariant &value)
{
    if (isFlagKey(key))
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// An integer attribute: the default when absent, 0 when it is no number.
int intAttribute(const QDomElement &element, const QString &name, int fallback)
{
    return element.hasAttribute(name) ? element.attribute(name).toInt() : fallback;
}

QString textAttribute(const QDomElement &element, const QString &name, const QString &fallback = QString())
{
    return element.attribute(name, fallback);
}

bool flagAttribute(const QDomElement &element, const QString &name)
{
    return element.attribute(name, QStringLiteral("0")) == QLatin1String("1");
}

// The first element named "children" below the element, at any depth.
QDomElement childrenElement(const QDomElement &element)
{
    const QDomNodeList found = element.elementsByTagName(QStringLiteral("children"));
    return found.isEmpty() ? QDomElement() : found.at(0).toElement();
}

// Whether the document's elements nest deeper than the limit. The streaming
// reader keeps no stack of its own, so the scan is safe at any depth; a text
// that is not well-formed is left for the parser to refuse.
bool nestsDeeperThan(const QString &content, int limit)
{
    // The root counts as level 1. With a limit of 3, a root with a child and a grandchild passes,
    // and one more level returns true at once. On a syntax error atEnd() becomes true, so the loop
    // ends with the answer false.
    QXmlStreamReader reader(content);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > limit)
                return true;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

// A message of the plan editor through the hub, when there is one.
void tellOperator(const QString &text)
{
    qCWarning(lcPlans).noquote() << "CGraphicScene:" << text;
    if (g_DATAPROVIDER)
        g_DATAPROVIDER->showMessage(CMessageWidget::Warning, QCoreApplication::translate("CGraphicScene", "Plan"), text);
}

// A size in whole mebibytes, a part of one counted as one.
QString mebibytes(qint64 bytes)
{
    const qint64 unit = 1024 * 1024;
    // Adding one byte less than a unit before the division rounds up: 1048577 bytes become 2,
    // while exactly 1048576 stay 1. A file just over a limit of whole mebibytes is therefore
    // reported with a number above that limit.
    return QString::number((bytes + unit - 1) / unit);
}

// The pointer position on whole pixels, halves rounded upward.
QPoint wholePixels(const QPointF &position)
{
    // 2.5 becomes 3 and -2.5 becomes -2, so pixels keep the same width on both sides of zero.
    return QPoint(qFloor(position.x() + 0.5), qFloor(position.y() + 0.5));
}

} // namespace

CGraphicScene::CGraphicScene(QQuickItem *parent) : QQuickItem(parent)
{
    qRegisterMetaType<CGraphics::ItemType>("CGraphics::ItemType");
    // The pages edit the grid through the scene's property.
    qRegisterMetaType<CGraphicSceneGrid *>("CGraphicSceneGrid*");
    channels = new CSkudChannelsCollection(this, 0);
    fillProperties();
    fillLayouts();
    rubberBand = new CGraphicSelector(this);
    rubberBand->setVisible(false);
    // Connected after fillLayouts(), which made the grid, the containers and the layers that
    // rectChanged() resizes.
    connect(this, &QQuickItem::widthChanged, this, &CGraphicScene::rectChanged);
    connect(this, &QQuickItem::heightChanged, this, &CGraphicScene::rectChanged);
    bubble = new CGraphicPopup(this);
    connectPopup();
    bubble->setPosition(QPointF(15, 15));
    bubble->setSize(QSizeF(250, 300));
    bubble->setVisible(false);
    setAcceptedMouseButtons(Qt::LeftButton);
    // Keys reach keyPressEvent() while the scene has the active focus. It asks for focus here, and
    // a press on it or a change of mode takes the focus back from other controls.
    setFlag(QQuickItem::ItemIsFocusScope, true);
    setFocus(true);
    setTransformOrigin(QQuickItem::Center);
    // Made inside a window already: no scene change will tell of it.
    if (window())
        frameHook = connect(window(), &QQuickWindow::afterAnimating, this, &CGraphicScene::showVisualsInView);
}

CGraphicScene::~CGraphicScene()
{
    setVisible(false);
    // The layers go first, while the tables their items report to still exist.
    closing = true;
    // While closing is set, removeItem() returns at once, so an item reporting its own end during
    // the deletion changes no table. The map is emptied before the layers are deleted, so it never
    // holds a pointer to a deleted one.
    const QList<CGraphicLayout *> installed = layers.values();
    layers.clear();
    for (CGraphicLayout *layer : installed)
        delete layer;
    registry.clear();
    itemsByType.clear();
    components.clear();
    defaults.clear();
}

// The starting data of items drawn with the mouse. mousePressEvent() takes a copy and adds the
// position, so these entries stay unchanged. Documents do not use them: loadXMLElement() has its
// own defaults, and some differ, such as a label size of 12 there and 10 here. A new default may
// be needed in both places.
void CGraphicScene::fillProperties()
{
    defaults.clear();
    const QString empty;
    defaults.insert(CGraphics::BACKGROUND,
        { { "type", int(CGraphics::BACKGROUND) }, { "color", QStringLiteral("#00000000") }, { "src", empty },
            { "name", empty } });
    defaults.insert(CGraphics::AREA,
        { { "type", int(CGraphics::AREA) }, { "color", QStringLiteral("#0000FF") }, { "opacity", 50 },
            { "objectId", 0 }, { "objectName", empty } });
    defaults.insert(CGraphics::WALL,
        { { "type", int(CGraphics::WALL) }, { "height", 15 }, { "wallType", 1 },
            { "color", QStringLiteral("#E6E6E6") } });
    defaults.insert(CGraphics::DOOR,
        { { "type", int(CGraphics::DOOR) }, { "height", 15 }, { "channelId", 0 }, { "channelName", empty },
            { "channelId2", 0 }, { "channelName2", empty }, { "flipHorizontal", false },
            { "flipVertical", false } });
    defaults.insert(CGraphics::WINDOW, { { "type", int(CGraphics::WINDOW) }, { "height", 15 } });
    defaults.insert(CGraphics::LABEL,
        { { "type", int(CGraphics::LABEL) }, { "height", 15 }, { "color", QStringLiteral("#000000") },
            { "text", QStringLiteral("This is text...") }, { "font", QStringLiteral("Arial") }, { "size", 10 },
            { "bold", false }, { "italic", false } });
    defaults.insert(CGraphics::CAMERA,
        { { "type", int(CGraphics::CAMERA) }, { "height", 23 }, { "channelId", 0 }, { "channelName", empty },
            { "stream", 1 } });
}

void CGraphicScene::fillLayouts()
{
    CGraphicCanvas *backgrounds = new CGraphicCanvas(this, 1);
    CGraphicCanvas *walls = new CGraphicCanvas(this, 2);
    appendLayout(CGraphics::BACKGROUND, backgrounds);
    appendLayout(CGraphics::AREA, new CGraphicLayout(this));
    appendLayout(CGraphics::WALL, walls);
    for (int type = CGraphics::DOOR; type <= CGraphics::DOOR_INDICATOR; ++type)
        appendLayout(CGraphics::ItemType(type), new CGraphicLayout(this));
    // Both canvases hear of geometry changes of every kind of item, not just their own, because an
    // item of one kind can matter to the picture or mask of another.
    for (CGraphicCanvas *canvas : { backgrounds, walls })
        connect(this, &CGraphicScene::itemGeometryChanged, canvas, &CGraphicCanvas::onItemGeometryChanged);
    // The items of these kinds share their layer's picture, watched and in
    // the editor: a change, a state or a drag repaints only their part of it.
    for (CGraphics::ItemType type : { CGraphics::AREA, CGraphics::DOOR, CGraphics::WINDOW, CGraphics::LABEL,
             CGraphics::AREA_INDICATOR, CGraphics::DOOR_INDICATOR })
        layout(type)->setCached(true);
    // What does not change while only the view moves is composited as one
    // picture: backgrounds, areas and walls in the background's tiles, labels
    // in the windows'. Doors, cameras and indicators, which change as the
    // plan is watched, keep theirs between them.
    // Their visuals rest while their layer draws them, doors' and area
    // indicators' too: their layer hands them their presses.
    for (CGraphics::ItemType type : { CGraphics::BACKGROUND, CGraphics::AREA, CGraphics::WALL, CGraphics::DOOR,
             CGraphics::WINDOW, CGraphics::LABEL, CGraphics::AREA_INDICATOR })
        layout(type)->setRestsVisuals(true);
    layout(CGraphics::AREA)->drawInto(backgrounds);
    walls->drawInto(backgrounds);
    layout(CGraphics::LABEL)->drawInto(layout(CGraphics::WINDOW));

    sceneGrid = new CGraphicSceneGrid(this, !viewing);
    framesContainer = new QQuickItem(this);
    // Edit frames rest until their item is selected: the container takes the
    // presses on them while the frames take edits.
    framesContainer->installEventFilter(this);
    // The container is given as the context object, so the connection ends when the container is
    // destroyed. In drawing mode it takes no buttons, and a press passes through it to the scene,
    // which starts the new item.
    connect(this, &CGraphicScene::editAccepted, framesContainer,
        [this]() { framesContainer->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton); });
    connect(this, &CGraphicScene::editRejected, framesContainer,
        [this]() { framesContainer->setAcceptedMouseButtons(Qt::NoButton); });
    pointsContainer = new QQuickItem(this);
    // Begins just above the highest layer, DOOR_INDICATOR at 10: the grid gets 11, the frames 12
    // and the handles 13. Handles therefore lie over the frames and are offered a press before
    // them.
    int z = 11;
    for (QQuickItem *child : { static_cast<QQuickItem *>(sceneGrid), framesContainer, pointsContainer }) {
        child->setPosition(QPointF(0, 0));
        child->setZ(z++);
    }
}

// Hands presses on the container to a resting frame. A press looks for the topmost frame under the
// pointer and keeps it in pressedFrame; the moves and the release that follow go to that same
// frame, even when the pointer has left it. Returning true keeps the container from handling the
// event itself.
bool CGraphicScene::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != framesContainer)
        return QQuickItem::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseButtonPress) {
        // Forgotten first, so that a press that finds no frame cannot send later moves to the
        // frame of an earlier one.
        pressedFrame = nullptr;
        QVector<CGraphicFrame *> frames;
        for (QQuickItem *child : framesContainer->childItems()) {
            auto *frame = qobject_cast<CGraphicFrame *>(child);
            if (frame && frame->isResting() && frame->isOnPlan() && (frame->acceptedMouseButtons() & mouse->button()))
                frames.append(frame);
        }
        // Drawn from the lowest z up, siblings in their order.
        std::stable_sort(frames.begin(), frames.end(),
            [](const CGraphicFrame *one, const CGraphicFrame *other) { return one->z() < other->z(); });
        // Walked from the back, so the frame drawn last is tried first. For siblings A, B and C
        // with z 0, 1 and 1 the order is C, B, A; the stable sort is what keeps C ahead of B.
        for (auto frame = frames.crbegin(); frame != frames.crend(); ++frame) {
            if ((*frame)->contains((*frame)->mapFromItem(framesContainer, mouse->localPos()))) {
                pressedFrame = *frame;
                break;
            }
        }
        if (!pressedFrame) {
            // An ignored press is offered by the window to the items underneath, so a click beside
            // the frames still reaches the plan.
            mouse->ignore();
            return true;
        }
    }
    if (!pressedFrame)
        return false;
    // The frame expects positions in its own coordinates, and an event's local position cannot be
    // replaced, so a new event is built. The constructor does not take the timestamp, which is
    // copied afterwards, and the frame's verdict is carried back to the original event.
    const QPointF local = pressedFrame->mapFromItem(framesContainer, mouse->localPos());
    QMouseEvent handed(type, local, mouse->windowPos(), mouse->screenPos(), mouse->button(), mouse->buttons(),
        mouse->modifiers(), mouse->source());
    handed.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(pressedFrame, &handed);
    mouse->setAccepted(handed.isAccepted());
    // On a release, buttons() lists the buttons still held. If the right one is let go while the
    // left one is down and the frame accepts both, the frame keeps the grab until the left one is
    // released too.
    if (type == QEvent::MouseButtonRelease && !(mouse->buttons() & pressedFrame->acceptedMouseButtons()))
        pressedFrame = nullptr;
    return true;
}

// The map holds the layer from here on, and the destructor deletes what it finds there. The empty
// item table lets a kind be looked through before its first item exists.
void CGraphicScene::appendLayout(CGraphics::ItemType type, CGraphicLayout *layer)
{
    layers.insert(type, layer);
    itemsByType.insert(type, QMap<QUuid, CGraphicItem *>());
    layer->setPosition(QPointF(0, 0));
    layer->setZ(int(type));
}

void CGraphicScene::rectChanged()
{
    const QSizeF size(width(), height());
    sceneGrid->setSize(size);
    framesContainer->setSize(size);
    pointsContainer->setSize(size);
    for (CGraphicLayout *layer : qAsConst(layers))
        layer->setSize(size);
    // The size of a cached layer decides which visuals its own picture covers, so the list of
    // waiting visuals has to be gathered again.
    viewDirty = true;
}

// Enters the drawing state. current is dropped without being unselected, so the caller does that
// first, as setDrawingMode() does. editRejected tells the frames and their container to stop
// taking edits while new items are drawn over them.
void CGraphicScene::createBegin(CGraphics::ItemType type)
{
    sceneState = 0;
    current = nullptr;
    drawType = type;
    emit editRejected();
    emit sceneInteractive();
}

void CGraphicScene::createFinish()
{
    sceneState = 1;
    if (current)
        current->unselect();
    current = nullptr;
    emit editAccepted();
    emit sceneInteractive();
}

// Shared by the seven drawing modes; notify is the change signal of the mode being set. The
// selection is dropped even if the call changes nothing else. Passing false does not leave a mode:
// that takes another drawing mode or setEditMode(true).
void CGraphicScene::setDrawingMode(CGraphics::ItemType type, bool flag, void (CGraphicScene::*notify)())
{
    forceActiveFocus();
    if (current)
        current->unselect();
    if (!flag || drawing(type))
        return;
    createBegin(type);
    emit(this->*notify)();
}

void CGraphicScene::setBackgroundsMode(bool flag)
{
    setDrawingMode(CGraphics::BACKGROUND, flag, &CGraphicScene::backgroundsModeChanged);
}

void CGraphicScene::setWallsMode(bool flag)
{
    setDrawingMode(CGraphics::WALL, flag, &CGraphicScene::wallsModeChanged);
}

void CGraphicScene::setDoorsMode(bool flag)
{
    setDrawingMode(CGraphics::DOOR, flag, &CGraphicScene::doorsModeChanged);
}

void CGraphicScene::setWindowsMode(bool flag)
{
    setDrawingMode(CGraphics::WINDOW, flag, &CGraphicScene::windowsModeChanged);
}

void CGraphicScene::setAreasMode(bool flag)
{
    setDrawingMode(CGraphics::AREA, flag, &CGraphicScene::areasModeChanged);
}

void CGraphicScene::setLabelsMode(bool flag)
{
    setDrawingMode(CGraphics::LABEL, flag, &CGraphicScene::labelsModeChanged);
}

void CGraphicScene::setCamerasMode(bool flag)
{
    setDrawingMode(CGraphics::CAMERA, flag, &CGraphicScene::camerasModeChanged);
}

void CGraphicScene::setEditMode(bool flag)
{
    forceActiveFocus();
    if (current)
        current->unselect();
    // As with the drawing modes, false does not switch editing off. When the scene is already
    // editing, the call just clears the selection and takes the focus.
    if (!flag || sceneState == 1)
        return;
    createFinish();
    emit editModeChanged();
    emit sceneInteractive();
}

// Existing items are not rewired by this switch. Area models are attached in attachCompanion() and
// the events list is started in loadXML(), both while viewing is set, so the view mode is chosen
// before the plan is loaded.
void CGraphicScene::setViewMode(bool flag)
{
    if (flag == viewing)
        return;
    viewing = flag;
    sceneGrid->setViewGrid(!flag);
    viewDirty = true;
    emit viewModeChanged();
}

void CGraphicScene::connectPopup()
{
    connect(bubble, &CGraphicPopup::borderChanged, this, &CGraphicScene::popupChanged);
    connect(bubble, &CGraphicPopup::colorChanged, this, &CGraphicScene::popupChanged);
    connect(bubble, &CGraphicPopup::containerChanged, this, &CGraphicScene::popupChanged);
}

void CGraphicScene::setPopup(CGraphicPopup *ptr)
{
    if (ptr == bubble)
        return;
    // The scene uses bubble without checking it, so a null popup is turned down and the present
    // one stays.
    if (!ptr) {
        qCWarning(lcPlans).noquote() << "CGraphicScene::setPopup() refused an empty popup";
        return;
    }
    // The scene disposes of the former popup, and its connections end with it. The new one starts
    // hidden with zero size, so whoever shows it gives it a size as well.
    bubble->deleteLater();
    bubble = ptr;
    bubble->hide();
    connectPopup();
    update();
    emit popupChanged();
}

void CGraphicScene::appendComponent(const QString &name, QQmlComponent *component)
{
    components.insert(name, component);
}

void CGraphicScene::sceneScale(double scale, double dx, double dy)
{
    // The window's scene graph scales an item about its named origin alone
    // (the centre until now), whatever its origin point: the pages scale the
    // plan about its top-left corner.
    setTransformOrigin(QQuickItem::TopLeft);
    setTransformOriginPoint(QPointF(int(dx), int(dy)));
    setScale(scale);
}

// Connects a companion to the scene as createItem() connects a plan item, but without the data
// signal and without an entry in the tables. With followGeometry false, moving or resizing it
// neither marks the view dirty nor reaches the canvases; the video player is wired so.
void CGraphicScene::wireAttached(CGraphicItem *attached, bool followGeometry)
{
    connect(attached, &CGraphicItem::itemSelected, this, &CGraphicScene::onItemSelected);
    if (followGeometry)
        connect(attached, &CGraphicItem::geometryChanged, this, &CGraphicScene::onItemGeometryChanged);
    if (CGraphicItemFrame *frame = attached->frame()) {
        connect(this, &CGraphicScene::editAccepted, frame, &CGraphicFrame::editAccepted);
        connect(this, &CGraphicScene::editRejected, frame, &CGraphicFrame::editRejected);
    }
}

// Gives a door its indicator, a camera its player and an area its indicator; other kinds are left
// as they are. Stored positions win. Without them, the companion of a door or camera at (100, 60)
// is placed at (140, 100). Companions are not entered in the tables, so createXML() writes no
// element for them, just what the owner's data says.
void CGraphicScene::attachCompanion(CGraphicItem *item, const QVariantHash &data)
{
    const int x = intValue(data, QStringLiteral("x"), 0);
    const int y = intValue(data, QStringLiteral("y"), 0);
    if (auto *door = qobject_cast<CGraphicDoor *>(item)) {
        const QVariantHash bubbleData {
            { QStringLiteral("type"), int(CGraphics::DOOR_INDICATOR) },
            { QStringLiteral("height"), intValue(data, QStringLiteral("indicatorHeight"), 40) },
            { QStringLiteral("width"), intValue(data, QStringLiteral("indicatorWidth"), 140) },
            { QStringLiteral("x"), intValue(data, QStringLiteral("indicatorX"), x + 40) },
            { QStringLiteral("y"), intValue(data, QStringLiteral("indicatorY"), y + 40) },
        };
        auto *indicator = new CGraphicDoorIndicator(layout(CGraphics::DOOR_INDICATOR), bubbleData);
        wireAttached(indicator, true);
        indicator->unselect();
        door->setDoorIndicator(indicator);
        // Every door hears every event the scene emits, together with the channel it came from.
        connect(this, &CGraphicScene::eventDetected, door, &CGraphicDoor::eventDetected);
    } else if (auto *camera = qobject_cast<CGraphicCamera *>(item)) {
        const QVariantHash playerData {
            { QStringLiteral("type"), int(CGraphics::VIDEO_PLAYER) },
            { QStringLiteral("height"), intValue(data, QStringLiteral("playerHeight"), 120) },
            { QStringLiteral("width"), intValue(data, QStringLiteral("playerWidth"), 160) },
            { QStringLiteral("x"), intValue(data, QStringLiteral("playerX"), x + 40) },
            { QStringLiteral("y"), intValue(data, QStringLiteral("playerY"), y + 40) },
        };
        auto *player = CGraphicVideoPopup::create(layout(CGraphics::VIDEO_PLAYER), playerData);
        wireAttached(player, false);
        player->hide();
        player->unselect();
        camera->setVideoPlayer(player);
    } else if (auto *area = qobject_cast<CGraphicArea *>(item)) {
        const QVariantHash indicatorData {
            { QStringLiteral("type"), int(CGraphics::AREA_INDICATOR) },
            { QStringLiteral("moved"), intValue(data, QStringLiteral("indicatorMoved"), 0) },
            { QStringLiteral("height"), intValue(data, QStringLiteral("indicatorHeight"), 0) },
            { QStringLiteral("width"), intValue(data, QStringLiteral("indicatorWidth"), 0) },
            { QStringLiteral("x"), intValue(data, QStringLiteral("indicatorX"), 0) },
            { QStringLiteral("y"), intValue(data, QStringLiteral("indicatorY"), 0) },
            { QStringLiteral("area"), intValue(data, QStringLiteral("objectId"), 0) },
        };
        auto *indicator = new CGraphicAreaIndicator(layout(CGraphics::AREA_INDICATOR), indicatorData);
        wireAttached(indicator, true);
        indicator->setArea(area);
        indicator->unselect();
        area->setAreaIndicator(indicator);
        // The model is looked up, not made, here: loadXMLElement() puts it in visitModels before
        // it calls createItem(). Without a visits list, or for an area number of 0, the indicator
        // gets no model.
        if (viewing) {
            indicator->setModel(visits ? visitModel(intValue(data, QStringLiteral("objectId"), 0)) : nullptr);
            area->setIndicatorVisible(true);
            area->viewIndicator();
        }
    }
}

// Builds one plan item from its data and returns it, or null when the type is no number or lies
// outside 1 to 7. Kinds 8 to 10 are refused because they are companions, made together with their
// owners. Data without a type gives a wall, and a null uid is replaced by a fresh one.
CGraphicItem *CGraphicScene::createItem(const QVariantHash &data, const QUuid &uid)
{
    bool isNumber = true;
    const QVariant typeValue = data.value(QStringLiteral("type"), int(CGraphics::WALL));
    const int typeNumber = typeValue.toInt(&isNumber);
    if (!isNumber || typeNumber < CGraphics::BACKGROUND || typeNumber > CGraphics::CAMERA) {
        qCWarning(lcPlans).noquote() << "CGraphicScene::createItem() no item of type" << typeValue.toString();
        return nullptr;
    }
    const CGraphics::ItemType type = CGraphics::ItemType(typeNumber);
    const QUuid id = uid.isNull() ? QUuid::createUuid() : uid;
    CGraphicLayout *layer = layout(type);
    CGraphicItem *item = nullptr;
    switch (type) {
    case CGraphics::DOOR:
        item = new CGraphicDoor(layer, id, data);
        break;
    case CGraphics::CAMERA:
        item = new CGraphicCamera(layer, id, data);
        break;
    case CGraphics::AREA:
        item = new CGraphicArea(layer, id, data);
        break;
    default:
        item = new CGraphicItem(layer, type, id, data);
        break;
    }
    // Runs before the item's signals are connected, so signals it gives while the companion is
    // being attached do not reach the scene's slots.
    attachCompanion(item, data);
    if (type == CGraphics::WALL)
        connect(item, &CGraphicItem::dataChanged, layer, &CGraphicLayout::childDataChanged);

    connect(item, &CGraphicItem::dataChanged, this, &CGraphicScene::onItemDataChanged);
    connect(item, &CGraphicItem::itemSelected, this, &CGraphicScene::onItemSelected);
    connect(item, &CGraphicItem::geometryChanged, this, &CGraphicScene::onItemGeometryChanged);
    if (CGraphicItemFrame *frame = item->frame()) {
        connect(this, &CGraphicScene::editAccepted, frame, &CGraphicFrame::editAccepted);
        connect(this, &CGraphicScene::editRejected, frame, &CGraphicFrame::editRejected);
    }
    // Entered in two tables that have to agree: by kind for saving and searching, and by uid
    // alone. removeItem() takes the item out of both.
    itemsByType[type].insert(item->uid(), item);
    registry.insert(item->uid(), item);
    return item;
}

// Makes the sender the current item, and does nothing when called other than by an item's signal.
// The former item is unselected before it is replaced, so two are not left selected. Selecting the
// same item again still emits itemSelected. Companions can become current too, which is why
// removeCurrent() checks the kind.
void CGraphicScene::onItemSelected()
{
    auto *item = qobject_cast<CGraphicItem *>(sender());
    if (!item)
        return;
    if (current != item) {
        if (current)
            current->unselect();
        rubberBand->deselectAll();
        current = item;
    }
    emit itemSelected(item->type(), item);
    emit sceneFix();
}

void CGraphicScene::onItemGeometryChanged()
{
    viewDirty = true;
    if (auto *item = qobject_cast<CGraphicItem *>(sender()))
        emit itemGeometryChanged(item->type(), item);
}

void CGraphicScene::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemSceneChange) {
        // The former window is let go first, or its frames would go on calling showVisualsInView()
        // after the scene has moved elsewhere. A null window means the scene was taken out of one,
        // and then no new connection is made.
        disconnect(frameHook);
        if (value.window)
            frameHook = connect(value.window, &QQuickWindow::afterAnimating, this, &CGraphicScene::showVisualsInView);
        viewDirty = true;
    }
    QQuickItem::itemChange(change, value);
}

// Only the visuals in view (and a margin around it) are painted; the others
// wait until the view reaches them. A painted visual keeps its picture, so
// moving the view repaints nothing, and only the visuals still waiting are
// looked at while the plan itself stays as it is.
void CGraphicScene::showVisualsInView()
{
    QQuickWindow *shownIn = window();
    if (!shownIn || !isVisible())
        return;
    constexpr qreal margin = 256;
    // The window's rectangle in the scene's own coordinates. The margin is added after the
    // mapping, so it counts plan units: at scale 2 it spans 512 pixels of the window.
    const QRectF view = mapRectFromScene(QRectF(QPointF(0, 0), QSizeF(shownIn->size())))
                            .adjusted(-margin, -margin, margin, margin);
    // With the plan unchanged, a view inside the one last handled can hold no waiting visual, so
    // most frames end here. Zooming in is such a case; moving sideways at the same scale is not.
    if (!viewDirty && shownView.contains(view))
        return;
    shownView = view;
    if (viewDirty) {
        viewDirty = false;
        waiting.clear();
        for (CGraphicLayout *layer : qAsConst(layers)) {
            const QPointF origin = layer->position();
            const QHash<QUuid, CGraphicPaintedItem *> visuals = layer->items();
            const bool cached = layer->isCached();
            const QRectF layerArea(origin, layer->size());
            for (CGraphicPaintedItem *visual : visuals) {
                // Visuals already shown keep their picture, and those that do not draw themselves
                // have nothing to wait for.
                if (visual->isShown() || !visual->drawsItself())
                    continue;
                // Turned about its origin, the visual stays within its diagonal of it.
                QRectF area(origin + visual->position(), visual->size());
                if (visual->rotation() != 0) {
                    // For 30 by 40 the diagonal is 50, so the area becomes a square of 100 by 100
                    // centred on the origin. It is larger than needed, but holds the visual at any
                    // angle without trigonometry.
                    const qreal reach = std::hypot(area.width(), area.height());
                    area = QRectF(area.topLeft() - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach));
                }
                // The layer's own picture draws what lies within it.
                if (cached && layerArea.contains(area))
                    continue;
                waiting.append({ visual, area });
            }
        }
    }
    // Tells which entries leave the list: visuals that are gone, already shown, or within the view
    // and shown right here. The test has this side effect, which is sound because std::remove_if
    // applies it once to each entry. The rest wait for a later view.
    const auto reached = [&view](const WaitingVisual &entry) {
        if (!entry.visual || entry.visual->isShown())
            return true;
        if (!entry.area.intersects(view))
            return false;
        entry.visual->show();
        return true;
    };
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), reached), waiting.end());
}

// A door given a channel while the plan is watched makes the events list
// follow that channel too.
void CGraphicScene::onItemDataChanged(const QString &name)
{
    auto *door = qobject_cast<CGraphicDoor *>(sender());
    if (!door || (name != QLatin1String("channelId") && name != QLatin1String("channelId2")))
        return;
    const int channel = door->data(name).toInt();
    if (!viewing || !events)
        return;
    // The letters on both sides keep numbers apart: "v5c," is not found within "v15c,".
    // loadXMLElement() writes the same form, so a channel listed by the document is not added
    // twice.
    const QString token = QStringLiteral("v%1c,").arg(channel);
    if (channelsText.contains(token))
        return;
    channelsText += token;
    QVariantMap filter = events->filter();
    filter.insert(QStringLiteral(":channels"), channelsText);
    events->setFilter(filter);
}

namespace {

// Without a data provider the answer is false, so a scene used on its own asks for no channels,
// visits or events.
bool rightGranted(int server, const char *right)
{
    return g_DATAPROVIDER && g_DATAPROVIDER->isAvailable(server, QLatin1String(right));
}

} // namespace

void CGraphicScene::setServer(int value)
{
    if (value == serverId)
        return;
    serverId = value;
    if (rightGranted(value, "SkudDevices"))
        channels->setServer(value);
    // The visit models were made over the old list, so they are dropped and the indicators let go
    // of them in this same call, while deleteLater() leaves the list alive until the event loop
    // runs. Models for the new server are made when areas are next read from a document.
    if (visits) {
        visits->deleteLater();
        visits = nullptr;
    }
    visitModels.clear();
    for (CGraphicItem *item : items(CGraphics::AREA)) {
        auto *area = qobject_cast<CGraphicArea *>(item);
        if (area && area->areaIndicator())
            area->areaIndicator()->setModel(nullptr);
    }
    qCDebug(lcPlans).noquote() << "CGraphicScene::setServer " << value;
    if (rightGranted(value, "Events"))
        visits = new CObjectList(this, QStringLiteral("Visits"), QVariantMap(), value);
}

CSkudChannelsCollectionItem *CGraphicScene::skudChannel(int channel)
{
    return channels->item(channel);
}

// The latest events of the plan's door channels, on the server in force
// while the plan is read.
void CGraphicScene::renewEventsList()
{
    if (events) {
        // The old list is disconnected and events is cleared before the list is told to go, so
        // that a late record cannot reach onEventDetected() through it. Without the right to
        // events the pointer stays null, which the other users of it check.
        disconnect(events, nullptr, this, nullptr);
        CObjectList *former = events;
        events = nullptr;
        former->deleteThis();
    }
    if (!rightGranted(serverId, "Events"))
        return;
    // The filter is taken from channelsText as it stands now, which is why loadXML() calls this
    // after all doors have been read.
    events = new CObjectList(this, QStringLiteral("EventsQueue"),
        QVariantMap { { QStringLiteral(":channels"), channelsText } }, serverId);
    events->setLimit(30);
    connect(events, &CObject::insertedRecord, this, &CGraphicScene::onEventDetected);
}

// The newest record of the events list, unless it only tells of the devices
// or of the lock and door positions, goes to every door.
void CGraphicScene::onEventDetected()
{
    if (!events || events->rowCount() == 0)
        return;
    // The newest record is the last row. An event whose type is missing is logged and dropped
    // before its type is read as a number.
    const int row = events->rowCount() - 1;
    const int channel = events->link(row, QStringLiteral("channel"));
    if (!events->value(row, QStringLiteral("type")).isValid()) {
        qCWarning(lcPlans).noquote() << "CGraphicScene::onEventDetected() an event without its type on channel"
                                     << channel;
        return;
    }
    const int type = events->link(row, QStringLiteral("type"));
    static const QSet<int> skipped { 10, 28, 29, 33, 34, 35, 36 };
    if (skipped.contains(type))
        return;
    const QVariantHash params {
        { QStringLiteral("type"), type },
        { QStringLiteral("direction"), events->link(row, QStringLiteral("direction")) },
        { QStringLiteral("period"), events->value(row, QStringLiteral("period")) },
        { QStringLiteral("person"), events->view(row, QStringLiteral("person")) },
        { QStringLiteral("post"), events->view(row, QStringLiteral("post")) },
        { QStringLiteral("district"), events->view(row, QStringLiteral("district")) },
        { QStringLiteral("photo"), events->view(row, QStringLiteral("photo")) },
    };
    emit eventDetected(channel, params);
}

void CGraphicScene::openDoorManager(CGraphicItem *door)
{
    if (!door || !door->geometry())
        return;
    const int dx = door->geometry()->x();
    const int dy = door->geometry()->y();
    const int channel1 = door->data(QStringLiteral("channelId")).toInt();
    const int channel2 = door->data(QStringLiteral("channelId2")).toInt();
    // A second channel decides which page is asked for: channels 7 and 8 emit
    // needViewDoorsManager(7, 8, x, y), while 7 and 0 emit needViewDoorManager(7, x, y).
    if (channel2 != 0)
        emit needViewDoorsManager(channel1, channel2, dx, dy);
    else
        emit needViewDoorManager(channel1, dx, dy);
}

CVisitsModel *CGraphicScene::visitModel(int area) const
{
    // Null for 0, a negative number or an area without a model; the lookup itself adds no entry.
    return area > 0 ? visitModels.value(area).data() : nullptr;
}

void CGraphicScene::viewAreaPopup(int area, int x, int y)
{
    emit needViewAreaPopup(area, x, y);
}

void CGraphicScene::openCurrentDoor()
{
    // The cast gives null both when nothing is selected and when the selected item is no door, and
    // the call then does nothing.
    if (auto *door = qobject_cast<CGraphicDoor *>(current.data()))
        door->viewOpen();
}

void CGraphicScene::closeCurrentDoor()
{
    if (auto *door = qobject_cast<CGraphicDoor *>(current.data()))
        door->cancelOpen();
}

void CGraphicScene::search(const QString &text)
{
    if (!layout(CGraphics::AREA))
        return;
    for (CGraphicItem *item : items(CGraphics::AREA)) {
        if (auto *area = qobject_cast<CGraphicArea *>(item))
            area->search(text);
    }
}

// Takes the item out of the tables but does not delete it. find() is used rather than the index
// operator, which would add an empty table for a kind that has none.
void CGraphicScene::removeItem(CGraphicItem *item)
{
    if (closing || !item)
        return;
    auto group = itemsByType.find(item->type());
    if (group != itemsByType.end())
        group->remove(item->uid());
    registry.remove(item->uid());
}

// The background and wall layers are canvases; for other kinds the cast fails and the call does
// nothing. The picture and the mask are renewed separately, so callers ask for just the part that
// has changed.
void CGraphicScene::refreshCanvas(CGraphics::ItemType type, bool picture, bool mask)
{
    auto *canvas = qobject_cast<CGraphicCanvas *>(layout(type));
    if (!canvas)
        return;
    if (picture)
        canvas->refrash();
    if (mask)
        canvas->refrashMask();
}

// Only items of the plan itself are removed here: an attached indicator or
// player leaves with its owner.
void CGraphicScene::removeCurrent()
{
    if (!current)
        return;
    const CGraphics::ItemType type = current->type();
    if (type == CGraphics::AREA_INDICATOR || type == CGraphics::VIDEO_PLAYER || type == CGraphics::DOOR_INDICATOR)
        return;
    // current is cleared and the kind already copied before the item is told to go, as neither may
    // be read from it afterwards. A wall or background leaves a gap in the picture of its own
    // canvas; a door or window changes the masks of both canvases but not their pictures.
    CGraphicItem *item = current;
    current = nullptr;
    item->deleteThis(true);
    if (type == CGraphics::WALL || type == CGraphics::BACKGROUND) {
        refreshCanvas(type, true, false);
    } else if (type == CGraphics::DOOR || type == CGraphics::WINDOW) {
        refreshCanvas(CGraphics::WALL, false, true);
        refreshCanvas(CGraphics::BACKGROUND, false, true);
    }
}

QPoint CGraphicScene::snapped(const QPoint &point) const
{
    return QPoint(refined(point.x()), refined(point.y()));
}

int CGraphicScene::refined(int value) const
{
    // The value is limited before it is snapped, so pointer positions and numbers from a document
    // alike reach the grid within coordinateLimit of zero.
    return sceneGrid->refinePoint(qBound(-coordinateLimit, value, coordinateLimit));
}

void CGraphicScene::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    forceActiveFocus();
    pressed = true;
    // Two forms of the press are kept: pressPoint in plain pixels anchors the selection band, and
    // snapPoint on the grid is the start of a drawn item.
    pressPoint = wholePixels(event->localPos());
    snapPoint = snapped(pressPoint);
    if (current)
        current->unselect();
    current = nullptr;
    emit clicked();
    if (sceneState == 1) {
        emit sceneInteractive();
        rubberBand->deselectAll();
        rubberBand->setPosition(pressPoint);
        rubberBand->setSize(QSizeF(0, 0));
        rubberBand->setVisible(true);
        return;
    }
    emit sceneFix();
    // value() returns a copy, so the defaults stay untouched. The item begins with no extent at
    // the snapped point and grows in mouseMoveEvent(); if it never grows, releaseDrawn() takes it
    // away again.
    QVariantHash data = defaults.value(drawType);
    data.insert(QStringLiteral("x"), snapPoint.x());
    data.insert(QStringLiteral("y"), snapPoint.y());
    data.insert(QStringLiteral("width"), 0);
    current = createItem(data, QUuid());
}

void CGraphicScene::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!pressed)
        return;
    const QPoint point = wholePixels(event->localPos());
    if (sceneState == 1) {
        // The smaller coordinate and the absolute difference let the band open in any direction.
        // Pressed at (100, 80) and dragged to (60, 120), it lies at (60, 80) and measures 40 by
        // 40.
        rubberBand->setPosition(QPointF(qMin(point.x(), pressPoint.x()), qMin(point.y(), pressPoint.y())));
        rubberBand->setSize(QSizeF(qAbs(point.x() - pressPoint.x()), qAbs(point.y() - pressPoint.y())));
        return;
    }
    CGraphicGeometry *shape = current ? current->geometry() : nullptr;
    if (!shape)
        return;
    // The shift is counted from the last snapped point, not from the press, and snapPoint then
    // moves along by it. Snapped x values of 20, 30 and 50 give shifts of 10 and 20, so the end
    // point lies 30 from the start. Moves that stay on one grid point shift nothing.
    const QPoint shift = snapped(point) - snapPoint;
    shape->shiftX1(shift.x());
    shape->shiftY1(shift.y());
    // The end point has moved; a rectangle item now renews its rectangle and a line item its
    // angle, and fix() follows once the shape is consistent again.
    if (CGraphicItem::frameType(current->type()) == CGraphics::RECTANGLE)
        shape->updateRect();
    else
        shape->updateAngle();
    shape->fix();
    snapPoint += shift;
}

void CGraphicScene::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    pressed = false;
    pressPoint = QPoint();
    snapPoint = QPoint();
    if (sceneState == 1) {
        // A band that caught items stays visible around them until the next press or selection. An
        // empty one is hidden and shrunk to nothing at the origin, since pressPoint was reset
        // above.
        if (rubberBand->selectCount() > 0) {
            rubberBand->updateRect();
        } else {
            rubberBand->setVisible(false);
            rubberBand->setPosition(pressPoint);
            rubberBand->setSize(QSizeF(0, 0));
        }
        return;
    }
    if (current)
        releaseDrawn();
}

// An item drawn without extent is deleted at once; any other stays on the
// plan and the next press draws another one of the same kind.
void CGraphicScene::releaseDrawn()
{
    const CGraphicGeometry *shape = current->geometry();
    // Both coordinates have to match: a level line from (20, 40) to (60, 40) shares its y but has
    // length, so it is kept.
    if (!shape || (shape->x0() == shape->x1() && shape->y0() == shape->y1())) {
        // Read before removeCurrent(), which clears current and gives the item up.
        const CGraphics::ItemType type = current->type();
        current->hideFrame();
        if (CGraphicPaintedItem *visual = current->paintedItem())
            visual->setOnPlan(false);
        removeCurrent();
        // Renews the canvases the removed item may have left traces on, beyond what
        // removeCurrent() does: a background touches the wall canvas, a wall the background
        // canvas, and a door or window both.
        if (type == CGraphics::BACKGROUND || type == CGraphics::DOOR || type == CGraphics::WINDOW)
            refreshCanvas(CGraphics::WALL, true, true);
        if (type == CGraphics::WALL || type == CGraphics::DOOR || type == CGraphics::WINDOW)
            refreshCanvas(CGraphics::BACKGROUND, true, true);
        return;
    }
    // sceneState stays 0 and drawType is kept, which is what lets the next press draw the same
    // kind again.
    current->unselect();
    current = nullptr;
    emit sceneInteractive();
}

void CGraphicScene::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Tested before the modifiers, so these two keys delete with or without Shift or Ctrl.
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
        removeCurrent();
        return;
    }
    // Ctrl must be the sole modifier: Ctrl+Shift+Z is ignored, and so is a keypad digit with Ctrl,
    // which carries the keypad modifier as well. Ignored keys go on to the parent item.
    if (event->modifiers() != Qt::ControlModifier) {
        event->ignore();
        return;
    }
    switch (key) {
    case Qt::Key_X: removeCurrent(); break;
    case Qt::Key_1: setWallsMode(true); break;
    case Qt::Key_2: setDoorsMode(true); break;
    case Qt::Key_3: setWindowsMode(true); break;
    case Qt::Key_4: setAreasMode(true); break;
    case Qt::Key_5: setLabelsMode(true); break;
    case Qt::Key_6: setCamerasMode(true); break;
    case Qt::Key_7: setBackgroundsMode(true); break;
    case Qt::Key_E: setEditMode(true); break;
    case Qt::Key_Z: backStep(); break;
    case Qt::Key_Y: forwardStep(); break;
    default: event->ignore(); break;
    }
}

void CGraphicScene::clear()
{
    // The tables and current are emptied before the layers, so nothing in them points to an item
    // the layers are about to drop. The player layer is passed over because players leave with
    // their cameras. The canvases are renewed last, when the items they showed are gone.
    registry.clear();
    itemsByType.clear();
    current = nullptr;
    rubberBand->deselectAll();
    for (auto it = layers.cbegin(); it != layers.cend(); ++it) {
        if (it.key() != CGraphics::VIDEO_PLAYER)
            it.value()->clear();
    }
    for (CGraphics::ItemType type : { CGraphics::BACKGROUND, CGraphics::WALL })
        refreshCanvas(type, true, true);
}

// Writes the plan as a flat list, kinds in ascending order and items of one kind by uid, and keeps
// the text in lastDocument for loadXML() to compare with.
QString CGraphicScene::createXML()
{
    QDomDocument document(QStringLiteral("plan"));
    QDomElement root = document.createElement(QStringLiteral("scene"));
    document.appendChild(root);
    for (auto group = itemsByType.cbegin(); group != itemsByType.cend(); ++group) {
        // Companion kinds are not stored as elements. The check also keeps the index into
        // typeNames within its bounds.
        if (group.key() < CGraphics::BACKGROUND || group.key() > CGraphics::CAMERA)
            continue;
        for (CGraphicItem *item : group.value()) {
            QDomElement element = document.createElement(QStringLiteral("element"));
            if (const CGraphicGeometry *shape = item->geometry()) {
                element.setAttribute(QStringLiteral("sx"), shape->x0());
                element.setAttribute(QStringLiteral("sy"), shape->y0());
                element.setAttribute(QStringLiteral("ex"), shape->x1());
                element.setAttribute(QStringLiteral("ey"), shape->y1());
            }
            const QVariantHash values = item->data();
            for (auto it = values.cbegin(); it != values.cend(); ++it) {
                // The type is written below as a word instead of a number. The height is left out
                // because the loader sets it by kind, 23 for cameras and 15 for walls, doors,
                // windows and labels. Any other value becomes an attribute by itself, but the
                // loader reads back just the names it lists.
                if (it.key() == QLatin1String("type") || it.key() == QLatin1String("height"))
                    continue;
                element.setAttribute(it.key(), attributeText(it.key(), it.value()));
            }
            element.setAttribute(QStringLiteral("type"), QLatin1String(typeNames[int(group.key())]));
            root.appendChild(element);
        }
    }
    lastDocument = document.toString(1);
    return lastDocument;
}

void CGraphicScene::loadXML(const QString &content)
{
    // While the scene is invisible showVisualsInView() returns at once, so no visual is painted
    // from a half-built plan.
    setVisible(false);
    loading = true;
    // The very text createXML() last returned is not read again; the scene is merely shown.
    if (content != lastDocument) {
        QDomDocument document;
        // A deep document would exhaust the stack of the recursive parser.
        if (nestsDeeperThan(content, maxDocumentDepth)) {
            tellOperator(QCoreApplication::translate("CGraphicScene",
                "The plan document nests its elements deeper than %1 levels and is not read; the plan stays as it was")
                             .arg(maxDocumentDepth));
        } else if (document.setContent(content)) {
            // Reached after the whole text has been parsed, so a document that is refused or
            // malformed does not cost the user the present plan. channelsText is emptied with it
            // because loadXMLElement() appends to it.
            clear();
            channelsText.clear();
            loadXMLElement(document.documentElement());
            if (viewing)
                renewEventsList();
        }
        loading = false;
        for (CGraphics::ItemType type : { CGraphics::BACKGROUND, CGraphics::WALL })
            refreshCanvas(type, true, true);
        // Loading ends in the editing state with nothing selected, whether or not the text was
        // accepted.
        createFinish();
        emit editModeChanged();
    }
    loading = false;
    setVisible(true);
}

// Turns the direct children named "element" into items and skips other nodes and unknown types.
// Each pass collects the data for its kind, creates the item from the start point, then lets
// updateXMLRect() set the end point. Missing attributes get the defaults given here.
void CGraphicScene::loadXMLElement(const QDomNode &node, int depth)
{
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement element = child.toElement();
        if (element.isNull() || element.tagName() != QLatin1String("element"))
            continue;
        const int x = refined(intAttribute(element, QStringLiteral("sx"), 0));
        const int y = refined(intAttribute(element, QStringLiteral("sy"), 0));
        QVariantHash data { { QStringLiteral("x"), x }, { QStringLiteral("y"), y } };
        const QString typeName = element.attribute(QStringLiteral("type"));
        if (typeName == QLatin1String("BACKGROUND")) {
            data.insert(QStringLiteral("type"), int(CGraphics::BACKGROUND));
            data.insert(QStringLiteral("src"), textAttribute(element, QStringLiteral("src")));
            data.insert(QStringLiteral("name"), textAttribute(element, QStringLiteral("name")));
        } else if (typeName == QLatin1String("WALL")) {
            data.insert(QStringLiteral("type"), int(CGraphics::WALL));
            data.insert(QStringLiteral("height"), 15);
            data.insert(QStringLiteral("wallType"), intAttribute(element, QStringLiteral("wallType"), 1));
            data.insert(QStringLiteral("color"), textAttribute(element, QStringLiteral("color"), QStringLiteral("#E6E6E6")));
        } else if (typeName == QLatin1String("DOOR")) {
            data.insert(QStringLiteral("type"), int(CGraphics::DOOR));
            data.insert(QStringLiteral("height"), 15);
            data.insert(QStringLiteral("open"), false);
            // Run once without a suffix and once with "2", to read both sides of the door.
            // Channels 5 and 6 append "v5c,v6c," to the events filter; 0 means no channel and adds
            // nothing.
            for (const QString &suffix : { QString(), QStringLiteral("2") }) {
                const int channel = intAttribute(element, QStringLiteral("channelId") + suffix, 0);
                if (channel > 0)
                    channelsText += QStringLiteral("v%1c,").arg(channel);
                data.insert(QStringLiteral("channelId") + suffix, channel);
                data.insert(QStringLiteral("channelName") + suffix,
                    textAttribute(element, QStringLiteral("channelName") + suffix));
            }
            data.insert(QStringLiteral("indicatorX"), intAttribute(element, QStringLiteral("indicatorX"), x + 40));
            data.insert(QStringLiteral("indicatorY"), intAttribute(element, QStringLiteral("indicatorY"), y + 40));
            data.insert(QStringLiteral("indicatorHeight"), intAttribute(element, QStringLiteral("indicatorHeight"), 40));
            data.insert(QStringLiteral("indicatorWidth"), intAttribute(element, QStringLiteral("indicatorWidth"), 140));
            data.insert(QStringLiteral("flipHorizontal"), flagAttribute(element, QStringLiteral("flipHorizontal")));
            data.insert(QStringLiteral("flipVertical"), flagAttribute(element, QStringLiteral("flipVertical")));
        } else if (typeName == QLatin1String("WINDOW")) {
            data.insert(QStringLiteral("type"), int(CGraphics::WINDOW));
            data.insert(QStringLiteral("height"), 15);
        } else if (typeName == QLatin1String("CAMERA")) {
            data.insert(QStringLiteral("type"), int(CGraphics::CAMERA));
            data.insert(QStringLiteral("height"), 23);
            data.insert(QStringLiteral("channelId"), intAttribute(element, QStringLiteral("channelId"), 0));
            data.insert(QStringLiteral("channelName"), textAttribute(element, QStringLiteral("channelName")));
            data.insert(QStringLiteral("stream"), intAttribute(element, QStringLiteral("stream"), 0));
            // These four stay text, unlike the door's indicator values; intValue() converts them
            // when the player is made.
            data.insert(QStringLiteral("playerHeight"), textAttribute(element, QStringLiteral("playerHeight"), QStringLiteral("120")));
            data.insert(QStringLiteral("playerWidth"), textAttribute(element, QStringLiteral("playerWidth"), QStringLiteral("160")));
            data.insert(QStringLiteral("playerX"), textAttribute(element, QStringLiteral("playerX"), QString::number(x + 40)));
            data.insert(QStringLiteral("playerY"), textAttribute(element, QStringLiteral("playerY"), QString::number(y + 40)));
        } else if (typeName == QLatin1String("LABEL")) {
            data.insert(QStringLiteral("type"), int(CGraphics::LABEL));
            data.insert(QStringLiteral("height"), 15);
            data.insert(QStringLiteral("color"), textAttribute(element, QStringLiteral("color"), QStringLiteral("#000000")));
            data.insert(QStringLiteral("text"), textAttribute(element, QStringLiteral("text")));
            data.insert(QStringLiteral("font"), textAttribute(element, QStringLiteral("font")));
            data.insert(QStringLiteral("size"), intAttribute(element, QStringLiteral("size"), 12));
            data.insert(QStringLiteral("bold"), flagAttribute(element, QStringLiteral("bold")));
            data.insert(QStringLiteral("italic"), flagAttribute(element, QStringLiteral("italic")));
        } else if (typeName == QLatin1String("AREA")) {
            data.insert(QStringLiteral("type"), int(CGraphics::AREA));
            data.insert(QStringLiteral("color"), textAttribute(element, QStringLiteral("color"), QStringLiteral("#0000FF")));
            data.insert(QStringLiteral("opacity"), intAttribute(element, QStringLiteral("opacity"), 50));
            data.insert(QStringLiteral("objectId"), intAttribute(element, QStringLiteral("objectId"), 0));
            data.insert(QStringLiteral("objectName"), textAttribute(element, QStringLiteral("objectName")));
            for (const char *key : { "indicatorMoved", "indicatorHeight", "indicatorWidth", "indicatorX", "indicatorY" })
                data.insert(QLatin1String(key), intAttribute(element, QLatin1String(key), 0));
        } else {
            continue;
        }
        // Has to come before createItem(), which looks the model up for the area's indicator.
        // Areas with the same objectId share one model.
        if (typeName == QLatin1String("AREA") && visits) {
            const int zone = data.value(QStringLiteral("objectId")).toInt();
            if (!visitModels.value(zone))
                visitModels.insert(zone, new CVisitsModel(visits, serverId, zone));
        }
        CGraphicItem *item = createItem(data, QUuid());
        if (!item)
            continue;
        if (item->type() == CGraphics::DOOR)
            watchDoorChannels(item);
        updateXMLRect(item, element);
        if (item->type() == CGraphics::WALL) {
            // Walls listed under a wall become items of their own. Their coordinates are taken as
            // plan coordinates, not as offsets from the outer wall. Each level is a further
            // recursive call, so the depth limit bounds the stack; walls below it are logged and
            // left out, while the rest of the plan is still read.
            const QDomElement children = childrenElement(element);
            if (!children.isNull()) {
                if (depth < maxChildrenDepth)
                    loadXMLElement(children, depth + 1);
                else
                    qCWarning(lcPlans).noquote() << "CGraphicScene::loadXML() skipped walls nested too deep";
            }
        }
    }
}

void CGraphicScene::watchDoorChannels(CGraphicItem *door)
{
    CGraphicPaintedItem *visual = door->paintedItem();
    if (!visual)
        return;
    for (const char *key : { "channelId", "channelId2" }) {
        const int channel = door->data(QLatin1String(key)).toInt();
        if (channel > 0) {
            // The visual is the context object, so the connection ends with it and the captured
            // pointer is not used after its death. A channel of 0 has nothing to watch.
            connect(channels->item(channel), &CSkudChannelsCollectionItem::updated, visual,
                [visual]() { visual->redraw(); });
        }
    }
}

void CGraphicScene::updateXMLRect(CGraphicItem *item, const QDomElement &element)
{
    CGraphicGeometry *shape = item->geometry();
    if (!shape)
        return;
    // The start point came in through createItem(); the end point is limited and snapped the same
    // way, so both ends lie on the grid. A missing attribute counts as 0.
    shape->setX1(refined(intAttribute(element, QStringLiteral("ex"), 0)));
    shape->setY1(refined(intAttribute(element, QStringLiteral("ey"), 0)));
    if (CGraphicItem::frameType(item->type()) == CGraphics::RECTANGLE)
        shape->updateRect();
    else
        shape->updateAngle();
    shape->fix();
    // The painters read the item's data: it takes the direction and size
    // the end point gave, or a vertical wall is drawn lying down.
    item->data();
    item->unselect();
}

QString CGraphicScene::fileName(const QString &path) const
{
    const QFileInfo info(CGraphicImage::localPath(path));
    return info.exists() ? info.fileName() : QString();
}

// Returns the picture's bytes as hexadecimal text, two characters for each: the bytes 10 and 255
// give "0aff". The size is checked before anything is read, so an oversized file is not brought
// into memory. A missing, oversized or unreadable file gives a null string.
QString CGraphicScene::fileContent(const QString &path) const
{
    QFile file(CGraphicImage::localPath(path));
    if (!file.exists())
        return QString();
    if (file.size() > CGraphicImage::maxBytes) {
        tellOperator(QCoreApplication::translate("CGraphicScene",
            "The picture %1 takes %2 MiB; a plan takes pictures of up to %3 MiB")
                         .arg(QFileInfo(file).fileName(), mebibytes(file.size()), mebibytes(CGraphicImage::maxBytes)));
        return QString();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll().toHex());
}

// True means that the file was read, not that its plan was accepted, since loadXML() reports
// nothing back. A missing file has size 0, passes the size check and fails at open().
bool CGraphicScene::importXmlFile(const QString &path)
{
    QFile file(CGraphicImage::localPath(path));
    if (file.size() > maxDocumentBytes) {
        tellOperator(QCoreApplication::translate("CGraphicScene",
            "The plan file %1 takes %2 MiB; a plan document takes up to %3 MiB")
                         .arg(QFileInfo(file).fileName(), mebibytes(file.size()), mebibytes(maxDocumentBytes)));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    // The text ends at the first zero byte, so padding after the document does not make the parser
    // refuse it.
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    loadXML(QString::fromUtf8(bytes));
    return true;
}

bool CGraphicScene::exportXmlFile(const QString &path)
{
    // Refused here what the import would refuse.
    const QByteArray document = createXML().toUtf8();
    // Measured in UTF-8 bytes, as the import measures the file, and before the file is opened:
    // opening truncates it, so a refusal here leaves an existing file as it was.
    if (document.size() > maxDocumentBytes) {
        tellOperator(QCoreApplication::translate("CGraphicScene",
            "The plan document takes %1 MiB; a plan document takes up to %2 MiB, so it is not written")
                         .arg(mebibytes(document.size()), mebibytes(maxDocumentBytes)));
        return false;
    }
    QFile file(CGraphicImage::localPath(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A write that stored fewer bytes than the document has, or failed with -1, returns false.
    return file.write(document) == document.size();
}

void CGraphicScene::importXml()
{
    const QString path = QFileDialog::getOpenFileName(nullptr,
        QCoreApplication::translate("CGraphicScene", "Import plan"), QString(), QStringLiteral("*.xml"));
    // A cancelled dialog gives an empty path, and nothing is loaded; exportXml() treats it the
    // same way.
    if (!path.isEmpty())
        importXmlFile(path);
}

void CGraphicScene::exportXml()
{
    const QString path = QFileDialog::getSaveFileName(nullptr,
        QCoreApplication::translate("CGraphicScene", "Export plan as"), QString(), QStringLiteral("*.xml"));
    if (!path.isEmpty())
        exportXmlFile(path);
}
