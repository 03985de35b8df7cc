#pragma once
#include <QHash>
#include <QQuickPaintedItem>
#include <QUuid>
#include <QVector>

class CGraphicItem;
class CGraphicPaintedItem;
class CGraphicScene;

// A layer of the plan: the visuals of one item kind, each painting its own
// item. The layer itself draws nothing and holds no picture.
class CGraphicLayout : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CGraphicLayout(CGraphicScene *scene);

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

    void paint(QPainter *painter) override;

public slots:
    void childRemoved(const QUuid &uid);
    virtual void childDataChanged();

protected:
    void store(CGraphicPaintedItem *paintedItem);
    // The visuals in the order they came in, so that every rebuild of a
    // picture draws them the same way.
    QVector<CGraphicPaintedItem *> orderedItems() const;
    // An own picture only while there is something to draw into it.
    virtual void updateContents();

private:
    CGraphicScene *owner = nullptr;
    QHash<QUuid, CGraphicPaintedItem *> visuals;
    QVector<QUuid> order;
    bool cachedPicture = false;
};
