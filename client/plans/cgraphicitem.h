#pragma once
#include "cgraphics.h"

#include <QObject>
#include <QRect>
#include <QUuid>
#include <QVariantHash>
#include <QVector>

class CGraphicGeometry;
class CGraphicItemFrame;
class CGraphicLayout;
class CGraphicPaintedItem;
class CGraphicPoint;
class QPainter;

// One item of a plan: its uid, kind, data and geometry, the painted item that
// shows it in the layer of its kind and, while the plan is edited, its edit
// frame and grab handles. Kinds with behaviour of their own derive from it.
class CGraphicItem : public QObject
{
    Q_OBJECT
public:
    // Made by QML: no layer, no geometry and no visual; it keeps only its data.
    explicit CGraphicItem(QObject *parent = nullptr);
    CGraphicItem(CGraphicLayout *layout, CGraphics::ItemType type, const QVariantHash &data);
    CGraphicItem(CGraphicLayout *layout, CGraphics::ItemType type, const QUuid &uid, const QVariantHash &data);
    ~CGraphicItem() override;

    QUuid uid() const { return id; }
    CGraphics::ItemType type() const { return kind; }
    Q_INVOKABLE int typeNumber() const { return int(kind); }
    CGraphicLayout *layout() const { return layer; }
    CGraphicGeometry *geometry() const { return shape; }
    CGraphicItemFrame *frame() const { return editFrame; }
    CGraphicPaintedItem *paintedItem() const { return visual; }
    // The grab handles of an item in the editor, made when first asked for
    // or shown: a plan's unselected items hold none.
    QVector<CGraphicPoint *> points();
    bool selected() const { return isSelected; }
    int maxWidth() const { return widthMax; }
    int maxHeight() const { return heightMax; }
    int minWidth() const { return widthMin; }
    int minHeight() const { return heightMin; }

    // The whole data with the geometry written into it.
    Q_INVOKABLE QVariantHash data();
    // The stored value of one key, without the geometry.
    Q_INVOKABLE QVariant data(const QString &name) const;
    Q_INVOKABLE void setData(const QString &name, const QVariant &value);

    void move(int dx, int dy);
    void select();
    void unselect();
    void viewFrame();
    void hideFrame();

    static CGraphics::FrameType frameType(CGraphics::ItemType type);
    void render(QPainter *painter, int pass);

    Q_INVOKABLE virtual void setIndicatorVisible(bool visible);
    virtual QVariantHash params();
    virtual void deleteThis(bool leaveLayer);

signals:
    void itemSelected();
    void geometryChanged();
    void dataChanged(const QString &name);
    void removed(const QUuid &uid);

protected slots:
    void onGeometryChanged();

protected:
    void setSizeLimits(int minimumWidth, int minimumHeight, int maximumWidth, int maximumHeight);
    // Shows or hides the visual and, while editing, the edit frame.
    void setPiecesVisible(bool visible);
    // The value stored under a key, written without dataChanged.
    void storeData(const QString &name, const QVariant &value) { values.insert(name, value); }

private:
    void init();
    void placeHandles(int x, int y, int width, int height);
    void makeHandles();

    CGraphicLayout *layer = nullptr;
    CGraphicItemFrame *editFrame = nullptr;
    CGraphicGeometry *shape = nullptr;
    CGraphicPaintedItem *visual = nullptr;
    CGraphics::ItemType kind = CGraphics::ItemType(0);
    QUuid id;
    QVariantHash values;
    QVector<CGraphicPoint *> handles;
    // Where the handles go, kept while there are none.
    QRect handlesPlace;
    bool isSelected = false;
    int widthMax = 1000;
    int heightMax = 1000;
    int widthMin = -1000;
    int heightMin = -1000;
};
