#include "cgraphicscene.h"

#include "cgraphicarea.h"
#include "cgraphicareaindicator.h"
#include "cgraphiccamera.h"
#include "cgraphiccanvas.h"
#include "cgraphicdoor.h"
#include "cgraphicdoorindicator.h"
#include "cgraphicitemframe.h"
#include "cgraphicpopup.h"
#include "cgraphicscenegrid.h"
#include "cgraphicselector.h"
#include "cgraphicvideoplayer.h"
#include "cskudchannelscollection.h"
#include "planslog.h"

#include <QQmlComponent>

namespace {

// A data value as a whole number, or the fallback when the key is absent.
int intValue(const QVariantHash &data, const QString &key, int fallback)
{
    return data.contains(key) ? data.value(key).toInt() : fallback;
}

} // namespace

CGraphicScene::CGraphicScene(QQuickItem *parent) : QQuickItem(parent)
{
    qRegisterMetaType<CGraphics::ItemType>("CGraphics::ItemType");
    channels = new CSkudChannelsCollection(this, 0);
    fillProperties();
    fillLayouts();
    rubberBand = new CGraphicSelector(this);
    rubberBand->setVisible(false);
    connect(this, &QQuickItem::widthChanged, this, &CGraphicScene::rectChanged);
    connect(this, &QQuickItem::heightChanged, this, &CGraphicScene::rectChanged);
    bubble = new CGraphicPopup(this);
    connectPopup();
    bubble->setPosition(QPointF(15, 15));
    bubble->setSize(QSizeF(250, 300));
    bubble->setVisible(false);
    setAcceptedMouseButtons(Qt::LeftButton);
    setFlag(QQuickItem::ItemIsFocusScope, true);
    setFocus(true);
    setTransformOrigin(QQuickItem::Center);
}

CGraphicScene::~CGraphicScene()
{
    setVisible(false);
    // The layers go first, while the tables their items report to still exist.
    closing = true;
    const QList<CGraphicLayout *> installed = layers.values();
    layers.clear();
    for (CGraphicLayout *layer : installed)
        delete layer;
    registry.clear();
    itemsByType.clear();
    components.clear();
    defaults.clear();
}

void CGraphicScene::fillProperties()
{
    defaults.clear();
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
    for (CGraphicCanvas *canvas : { backgrounds, walls })
        connect(this, &CGraphicScene::itemGeometryChanged, canvas, &CGraphicCanvas::onItemGeometryChanged);

    sceneGrid = new CGraphicSceneGrid(this, !viewing);
    framesContainer = new QQuickItem(this);
    pointsContainer = new QQuickItem(this);
    int z = 11;
    for (QQuickItem *child : { static_cast<QQuickItem *>(sceneGrid), framesContainer, pointsContainer }) {
        child->setPosition(QPointF(0, 0));
        child->setZ(z++);
    }
}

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
}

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
    if (!flag || sceneState == 1)
        return;
    createFinish();
    emit editModeChanged();
    emit sceneInteractive();
}

void CGraphicScene::setViewMode(bool flag)
{
    if (flag == viewing)
        return;
    viewing = flag;
    sceneGrid->setViewGrid(!flag);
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
    if (!ptr) {
        qCWarning(lcPlans).noquote() << "CGraphicScene::setPopup() refused an empty popup";
        return;
    }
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
    setTransformOriginPoint(QPointF(int(dx), int(dy)));
    setScale(scale);
}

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
        connect(this, &CGraphicScene::eventDetected, door, &CGraphicDoor::eventDetected);
    } else if (auto *camera = qobject_cast<CGraphicCamera *>(item)) {
        const QVariantHash playerData {
            { QStringLiteral("type"), int(CGraphics::VIDEO_PLAYER) },
            { QStringLiteral("height"), intValue(data, QStringLiteral("playerHeight"), 120) },
            { QStringLiteral("width"), intValue(data, QStringLiteral("playerWidth"), 160) },
            { QStringLiteral("x"), intValue(data, QStringLiteral("playerX"), x + 40) },
            { QStringLiteral("y"), intValue(data, QStringLiteral("playerY"), y + 40) },
        };
        auto *player = new CGraphicVideoPlayer(layout(CGraphics::VIDEO_PLAYER), playerData);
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
        if (viewing) {
            area->setIndicatorVisible(true);
            area->viewIndicator();
        }
    }
}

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
    itemsByType[type].insert(item->uid(), item);
    registry.insert(item->uid(), item);
    return item;
}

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
    if (auto *item = qobject_cast<CGraphicItem *>(sender()))
        emit itemGeometryChanged(item->type(), item);
}

void CGraphicScene::onItemDataChanged(const QString &)
{
}

void CGraphicScene::removeItem(CGraphicItem *item)
{
    if (closing || !item)
        return;
    auto group = itemsByType.find(item->type());
    if (group != itemsByType.end())
        group->remove(item->uid());
    registry.remove(item->uid());
}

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

void CGraphicScene::clear()
{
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
