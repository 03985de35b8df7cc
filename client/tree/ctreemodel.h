#pragma once
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

class CDataCollection;
class CTreeNode;

// One server's items of a section collection as rows of a fixed height of
// 30 px: a flat list here, a real hierarchy in the derived trees. Keeps the
// text filter, the archive switch, the collapsed state of parents across
// rebuilds and the selection marks, and hands a view only the rows it shows.
// The collection is not owned and may go first; the model then shows nothing.
class CTreeModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    explicit CTreeModel(CDataCollection *collection = nullptr, QObject *parent = nullptr);
    ~CTreeModel() override;

    Q_INVOKABLE virtual int server() const { return shownServer; }
    // The laid-out rows at least partly inside [top, bottom], by their y.
    virtual QMap<int, CTreeNode *> nodes(double top, double bottom) const;
    virtual void setCollection(CDataCollection *collection);
    virtual bool isLoading() const;
    virtual bool isEmpty() const;
    // The session of the server whose rows the model shows was lost and has
    // not started again: what the rows would be is not known.
    bool isDisconnected() const;
    virtual void updateModel();
    virtual void refrashModel();
    virtual void createNodesByFilter();
    virtual void createNodes();
    virtual void updateNodes(CTreeNode *node, int &y);

    Q_INVOKABLE QString filter() const { return filterText; }
    Q_INVOKABLE bool setFilter(const QString &value);
    Q_INVOKABLE int contentHeight() const { return height; }
    Q_INVOKABLE void expandAll();
    Q_INVOKABLE void collapseAll();
    Q_INVOKABLE void execute(int server, const QString &operation, const QVariantMap &params);
    Q_INVOKABLE void update() { updateModel(); }
    Q_INVOKABLE void refrash() { refrashModel(); }
    Q_INVOKABLE void appendSelected(int id);
    Q_INVOKABLE void removeSelected(int id);
    Q_INVOKABLE void clearSelection();
    Q_INVOKABLE void viewArchive(bool value);
    Q_INVOKABLE bool isViewArchive() const { return archiveShown; }

    QString type() const;
    CDataCollection *collection() const { return source.data(); }
    CTreeNode *root() const { return rootNode; }
    CTreeNode *node(const QString &type, int id) const;
    CTreeNode *nextNode(const QString &type, int id) const;
    int nodePosition(CTreeNode *node) const;
    void expand(CTreeNode *node);
    void collapse(CTreeNode *node);
    void expandNode(CTreeNode *node);
    void collapseNode(CTreeNode *node);
    void expandRecursive(CTreeNode *node);
    void collapseRecursive(CTreeNode *node);

public slots:
    void onCollectionUpdated();
    void onCollectionUpdatedBegin() { }

signals:
    void updated();
    void contentHeightChanged(int value);

protected:
    // The key of a node in the collapsed state: its type followed by its id.
    static QString stateKey(const CTreeNode *node);
    // Whether the collapsed state holds true for the node.
    bool isStoredCollapsed(const CTreeNode *node) const;
    // Positions from the root again, the content height, `updated`.
    void layOut();
    void setContentHeight(int value);
    void enterPosition(int y, CTreeNode *node) { positions.insert(y, node); }
    void clearPositions() { positions.clear(); }

private:
    void connectCollection();
    void setSelected(int id, bool value);
    // A new row for each item under the root, from y 0 on.
    template<typename Items> void createFlat(const Items &items, bool keepItems);

    QPointer<CDataCollection> source;
    CTreeNode *rootNode;
    QMap<int, CTreeNode *> positions;
    int shownServer = 0;
    int height = 0;
    QString filterText;
    QHash<QString, bool> collapsedState;
    bool archiveShown = false;
};
