#pragma once
#include <QHash>
#include <QRectF>
#include <QSet>
#include <QQuickPaintedItem>
#include <QUuid>
#include <QVector>

class CGraphicItem;
class CGraphicPaintedItem;
class CGraphicScene;

// A layer of the plan: the visuals of one item kind, each painting its own
// item. The layer itself draws nothing and holds no picture, unless it is
// cached: it then draws its visuals into tiles of its own, and a change
// repaints only the tiles it touches; a tile with nothing in it holds no
// picture. Layers of still items stacked one on the other may share one set
// of tiles: the lowest holds them and draws the layers above it into them,
// each in its turn, so that the window composites one picture for them all.
class CGraphicLayout : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CGraphicLayout(CGraphicScene *scene);
    ~CGraphicLayout() override;

    CGraphicScene *scene() const { return owner; }

    virtual void append(CGraphicPaintedItem *paintedItem);
    virtual void remove(CGraphicPaintedItem *paintedItem);

    QHash<QUuid, CGraphicPaintedItem *> items() const { return visuals; }
    bool containsItem(const QUuid &uid) const { return visuals.contains(uid); }
    CGraphicItem *item(const QUuid &uid) const;
    CGraphicPaintedItem *paintedItem(const QUuid &uid) const { return visuals.value(uid); }
    void clear();
    // A layer of still items may draw them all into one picture of its own,
    // which moving the view reuses; its visuals then hold none.
    void setCached(bool flag);
    bool isCached() const { return cachedPicture; }
    // Whether the layer's own picture draws the visual: it has one, and the
    // visual lies within it.
    bool drawsVisual(const CGraphicPaintedItem *paintedItem) const;
    // A visual the layer's picture draws has changed: the part of the picture
    // it covered and the part it covers now are repainted.
    void visualChanged(CGraphicPaintedItem *paintedItem);

    void paint(QPainter *painter) override;

    // The visuals of a layer may rest while the layer draws them; the layer
    // then hands the presses on them to them.
    void setRestsVisuals(bool flag);
    // Draws this layer into the tiles of the layer below it, which shows
    // them; both lie at the same place and have the same size.
    void drawInto(CGraphicLayout *holder);
    CGraphicLayout *tilesHolder() const { return holder; }

    static constexpr int tileSize = 256;

public slots:
    void childRemoved(const QUuid &uid);
    virtual void childDataChanged();

protected:
    void store(CGraphicPaintedItem *paintedItem);
    // The visuals in the order they came in, so that every rebuild of a
    // picture draws them the same way.
    QVector<CGraphicPaintedItem *> orderedItems() const;
    // An own picture only while there is something to draw into it, its
    // own or that of the layers drawn into its tiles.
    void updateContents();
    virtual bool hasDrawing() const { return cachedPicture && !visuals.isEmpty(); }
    // Whether what the layer draws into a tile must be drawn apart first
    // (it cuts into what it drew itself) before it goes onto the tile.
    virtual bool drawsApart() const { return false; }
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void mousePressEvent(QMouseEvent *event) override;
    // Whether the layer shows its tiles, and what one of them draws: false
    // when nothing reaches into it.
    virtual bool isTiled() const { return cachedPicture; }
    virtual bool paintRegion(QPainter *painter, const QRectF &region) { return paintVisuals(painter, region); }
    void repaintAll();

private:
    // Draws the visuals that reach into the region; false when none does.
    bool paintVisuals(QPainter *painter, const QRectF &region);
    void repaintRegion(const QRectF &region);
    // What one tile shows: this layer, then the layers drawn into it.
    bool paintTile(QPainter *painter, const QRect &area, qreal ratio);
    void updateRest(CGraphicPaintedItem *paintedItem);
    void updateRests();

    CGraphicScene *owner = nullptr;
    CGraphicLayout *holder = nullptr;
    QVector<CGraphicLayout *> drawnHere;
    QHash<QUuid, CGraphicPaintedItem *> visuals;
    QVector<QUuid> order;
    // Where the picture last drew each visual, in the layer's coordinates.
    QHash<const CGraphicPaintedItem *, QRectF> drawnAt;
    // The tiles shown, by column and row, and those to paint again.
    // (Keyed by row << 16 | column.)
    QHash<quint32, QSGNode *> tiles;
    QSet<quint32> staleTiles;
    QRect tiledBounds;
    bool allStale = true;
    bool cachedPicture = false;
    bool restsVisuals = false;
};
