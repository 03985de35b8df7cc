#pragma once
#include "cgraphics.h"

#include <QHash>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QQuickItem>
#include <QUuid>
#include <QVariantHash>
#include <QVector>

#include "cgraphicitem.h"
#include "cobjectlist.h"
class CGraphicFrame;
class CGraphicLayout;
class CGraphicPopup;
class CGraphicSceneGrid;
class CGraphicSelector;
class CSkudChannelsCollection;
class CSkudChannelsCollectionItem;
class CVisitsModel;
class QDomElement;
class QDomNode;
class QQmlComponent;

// A graphic plan: one layer per item kind, the registry of its items, the
// current item, the grid, the edit containers, the rubber band and the popup,
// and the switch between editing, drawing and viewing.
class CGraphicScene : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(CGraphicPopup *popup READ popup WRITE setPopup NOTIFY popupChanged)
    Q_PROPERTY(CGraphicSceneGrid *grid READ grid NOTIFY gridChanged)
    Q_PROPERTY(bool editMode READ editMode WRITE setEditMode NOTIFY editModeChanged)
    Q_PROPERTY(bool backgroundsMode READ backgroundsMode WRITE setBackgroundsMode NOTIFY backgroundsModeChanged)
    Q_PROPERTY(bool wallsMode READ wallsMode WRITE setWallsMode NOTIFY wallsModeChanged)
    Q_PROPERTY(bool doorsMode READ doorsMode WRITE setDoorsMode NOTIFY doorsModeChanged)
    Q_PROPERTY(bool windowsMode READ windowsMode WRITE setWindowsMode NOTIFY windowsModeChanged)
    Q_PROPERTY(bool areasMode READ areasMode WRITE setAreasMode NOTIFY areasModeChanged)
    Q_PROPERTY(bool labelsMode READ labelsMode WRITE setLabelsMode NOTIFY labelsModeChanged)
    Q_PROPERTY(bool camerasMode READ camerasMode WRITE setCamerasMode NOTIFY camerasModeChanged)
    Q_PROPERTY(bool viewMode READ viewMode WRITE setViewMode NOTIFY viewModeChanged)
public:
    // A plan document larger than this is neither written nor read: room for
    // the largest background picture a plan takes, as hexadecimal text, and
    // the plan's other items.
    static constexpr qint64 maxDocumentBytes = qint64(144) * 1024 * 1024;
    // Elements nested deeper than this refuse the whole document before it is
    // parsed; nested walls reach a depth of 67 at most.
    static constexpr int maxDocumentDepth = 256;
    // Coordinates outside -limit .. +limit are taken as the nearest bound.
    static constexpr int coordinateLimit = 1 << 20;

    explicit CGraphicScene(QQuickItem *parent = nullptr);
    ~CGraphicScene() override;

    Q_INVOKABLE bool editMode() const { return sceneState == 1; }
    Q_INVOKABLE bool backgroundsMode() const { return drawing(CGraphics::BACKGROUND); }
    Q_INVOKABLE bool wallsMode() const { return drawing(CGraphics::WALL); }
    Q_INVOKABLE bool doorsMode() const { return drawing(CGraphics::DOOR); }
    Q_INVOKABLE bool windowsMode() const { return drawing(CGraphics::WINDOW); }
    Q_INVOKABLE bool areasMode() const { return drawing(CGraphics::AREA); }
    Q_INVOKABLE bool labelsMode() const { return drawing(CGraphics::LABEL); }
    Q_INVOKABLE bool camerasMode() const { return drawing(CGraphics::CAMERA); }
    Q_INVOKABLE bool viewMode() const { return viewing; }

    Q_INVOKABLE void setEditMode(bool flag = true);
    Q_INVOKABLE void setBackgroundsMode(bool flag = true);
    Q_INVOKABLE void setWallsMode(bool flag = true);
    Q_INVOKABLE void setDoorsMode(bool flag = true);
    Q_INVOKABLE void setWindowsMode(bool flag = true);
    Q_INVOKABLE void setAreasMode(bool flag = true);
    Q_INVOKABLE void setLabelsMode(bool flag = true);
    Q_INVOKABLE void setCamerasMode(bool flag = true);
    Q_INVOKABLE void setViewMode(bool flag = true);

    Q_INVOKABLE CGraphicPopup *popup() const { return bubble; }
    // A null popup is refused: the scene keeps the one it has.
    Q_INVOKABLE void setPopup(CGraphicPopup *ptr);
    Q_INVOKABLE void appendComponent(const QString &name, QQmlComponent *component);
    Q_INVOKABLE CGraphicItem *currentItem() const { return current; }
    Q_INVOKABLE void sceneScale(double scale, double dx, double dy);
    Q_INVOKABLE int server() const { return serverId; }
    // Binds the plan to a server: its channel states (with the right to the
    // access devices) and its visits (with the right to the events).
    Q_INVOKABLE void setServer(int value);
    Q_INVOKABLE CObjectList *eventsList() const { return events; }
    Q_INVOKABLE CObjectList *visitsList() const { return visits; }
    Q_INVOKABLE CSkudChannelsCollection *skudChannels() const { return channels; }
    // Never null: a channel without a state yet gets an empty one.
    Q_INVOKABLE CSkudChannelsCollectionItem *skudChannel(int channel);
    // The visitors of a zone; null for an id of 0 or less and a zone without a model.
    Q_INVOKABLE CVisitsModel *visitModel(int area) const;
    Q_INVOKABLE void viewAreaPopup(int area, int x, int y);
    // The editor's open preview of the current door.
    Q_INVOKABLE void openCurrentDoor();
    Q_INVOKABLE void closeCurrentDoor();
    // Every area's indicator flashes while its visitors match the text.
    Q_INVOKABLE void search(const QString &text);
    // A door was pressed: the pages are asked for its door manager.
    void openDoorManager(CGraphicItem *door);

    // The plan document of the current items; remembered as the last produced one.
    Q_INVOKABLE QString createXML();
    // Replaces the plan by the document's items; the last produced document,
    // text that is not well-formed XML and a document nested deeper than
    // `maxDocumentDepth` (which the operator is told of) leave the plan as it is.
    Q_INVOKABLE void loadXML(const QString &content);
    Q_INVOKABLE QString fileName(const QString &path) const;
    Q_INVOKABLE QString fileContent(const QString &path) const;
    Q_INVOKABLE void importXml();
    Q_INVOKABLE void exportXml();
    // The cores of the two dialogs: false when the file does not open or the
    // document exceeds `maxDocumentBytes` (the operator is told why).
    Q_INVOKABLE bool importXmlFile(const QString &path);
    Q_INVOKABLE bool exportXmlFile(const QString &path);
    // "v<id>c," for every channel of every door read from the document.
    QString watchedChannels() const { return channelsText; }

    CGraphicLayout *layout(CGraphics::ItemType type) const { return layers.value(type); }
    // A visual was made or moved: the next frame looks for visuals come into view.
    void visualAdded() { viewDirty = true; }
    QMap<QUuid, CGraphicItem *> items(CGraphics::ItemType type) const { return itemsByType.value(type); }
    CGraphicSceneGrid *grid() const { return sceneGrid; }
    QQuickItem *frames() const { return framesContainer; }
    QQuickItem *points() const { return pointsContainer; }
    CGraphicSelector *selector() const { return rubberBand; }
    CSkudChannelsCollection *channelStates() const { return channels; }
    bool isLoading() const { return loading; }
    QQmlComponent *component(const QString &name) const { return components.value(name); }
    int drawingType() const { return int(drawType); }

    void createBegin(CGraphics::ItemType type);
    void createFinish();
    // Builds an item of the data's "type" (1 to 7) with its attached item;
    // any other type makes nothing and returns null.
    CGraphicItem *createItem(const QVariantHash &data, const QUuid &uid = QUuid());
    void removeItem(CGraphicItem *item);
    void removeCurrent();
    void clear();
    // Bound to Ctrl+Z and Ctrl+Y; the editor keeps no history, so they change nothing.
    void backStep() {}
    void forwardStep() {}
    void appendLayout(CGraphics::ItemType type, CGraphicLayout *layer);
    void fillLayouts();
    void fillProperties();

signals:
    void gridChanged();
    void itemGeometryChanged(CGraphics::ItemType type, CGraphicItem *item);
    void itemSelected(CGraphics::ItemType type, CGraphicItem *item);
    void editAccepted();
    void editRejected();
    void popupChanged();
    void clicked();
    void sceneFix();
    void sceneInteractive();
    void editModeChanged();
    void backgroundsModeChanged();
    void wallsModeChanged();
    void doorsModeChanged();
    void windowsModeChanged();
    void areasModeChanged();
    void labelsModeChanged();
    void camerasModeChanged();
    void viewModeChanged();
    void eventDetected(int channel, const QVariantHash &params);
    void needViewDoorManager(int channel, int dx, int dy);
    void needViewDoorsManager(int channel1, int channel2, int dx, int dy);
    void needViewAreaPopup(int area, int dx, int dy);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The frame container hands the presses and drags on resting frames on
    // to the uppermost of them under the press.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void rectChanged();
    void onItemGeometryChanged();
    void onItemSelected();
    void onItemDataChanged(const QString &name);
    void onEventDetected();

private:
    bool drawing(CGraphics::ItemType type) const { return sceneState == 0 && drawType == type; }
    void setDrawingMode(CGraphics::ItemType type, bool flag, void (CGraphicScene::*notify)());
    void connectPopup();
    void wireAttached(CGraphicItem *attached, bool followGeometry);
    void attachCompanion(CGraphicItem *item, const QVariantHash &data);
    void refreshCanvas(CGraphics::ItemType type, bool picture, bool mask);
    void loadXMLElement(const QDomNode &node, int depth = 0);
    void updateXMLRect(CGraphicItem *item, const QDomElement &element);
    void watchDoorChannels(CGraphicItem *door);
    QPoint snapped(const QPoint &point) const;
    // A coordinate of the document or the mouse, clamped to the bounds and snapped.
    int refined(int value) const;
    void renewEventsList();
    void releaseDrawn();
    // Before every frame: the visuals that came into view take their pictures.
    void showVisualsInView();

    QMap<QUuid, CGraphicItem *> registry;
    QMap<CGraphics::ItemType, QMap<QUuid, CGraphicItem *>> itemsByType;
    QMap<CGraphics::ItemType, CGraphicLayout *> layers;
    CSkudChannelsCollection *channels = nullptr;
    QHash<QString, QPointer<QQmlComponent>> components;
    QMap<CGraphics::ItemType, QVariantHash> defaults;
    CGraphicSceneGrid *sceneGrid = nullptr;
    QQuickItem *framesContainer = nullptr;
    QPointer<CGraphicFrame> pressedFrame;
    QQuickItem *pointsContainer = nullptr;
    CGraphicSelector *rubberBand = nullptr;
    CGraphicPopup *bubble = nullptr;
    QPointer<CObjectList> events;
    QPointer<CObjectList> visits;
    QMap<int, QPointer<CVisitsModel>> visitModels;
    QString lastDocument;
    QString channelsText;
    int serverId = 0;
    int sceneState = 1;
    bool pressed = false;
    QPoint pressPoint;
    QPoint snapPoint;
    QPointer<CGraphicItem> current;
    CGraphics::ItemType drawType = CGraphics::WALL;
    bool viewing = false;
    bool loading = false;
    bool closing = false;
    bool viewDirty = true;
    QRectF shownView;
    // The visuals still to be painted once the view reaches them, with where
    // they lie in the scene: gathered again whenever the plan changes.
    struct WaitingVisual
    {
        QPointer<CGraphicPaintedItem> visual;
        QRectF area;
    };
    QVector<WaitingVisual> waiting;
    QMetaObject::Connection frameHook;
};
