#pragma once
#include "cobjectmodel.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

class CObjectList;
class CTreeItem;

// What the five device trees share: servers > devices > children of one
// child section, rebuilt whole on every change of either list. A server the
// hub does not know gets no node; with a text filter each server lists only
// the devices whose shown name holds it, without children. Parent keys are
// depth × 11000 + row, so equal rows at one depth share a key.
class CDeviceTreeModel : public CObjectModel
{
    Q_OBJECT
public:
    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    Q_INVOKABLE int rowInTree(const QModelIndex &index) const;

public slots:
    void view() override;

protected:
    // The three view options are kept as given; no page switches one on and
    // the tree always shows the server level in list order.
    CDeviceTreeModel(QObject *parent, CObjectList *devices, const QString &deviceSection, const QVariantMap &filter,
        bool singleServer, bool cached, bool reversed);

    // Wires a child list's changes to a rebuild.
    void followChildren(CObjectList *children);
    // Called when a server is about to get its node.
    virtual void serverShown(int) { }
    // Called once per rebuild before the first node is made.
    // By default the children are the child list's rows whose "device" links
    // the device, of the device's server, in list order.
    virtual void prepareChildren();
    virtual void addChildren(CTreeItem *device, int depth);

    // One node of a list's record under the parent; `flags` and `description`
    // replace the record's own when given.
    CTreeItem *viewItem(CTreeItem *parent, CObjectList *list, int row, int depth, const QString *flags = nullptr,
        const QString *description = nullptr);
    // The rows of a list by server and the value of a link field, in list order.
    typedef QHash<quint64, QVector<int>> LinkIndex;
    static quint64 linkKey(int server, int link);
    static LinkIndex indexByLink(CObjectList *list, const QString &field);
    static LinkIndex indexByLink(CObjectList *list, const QString &field, const QString &below, int limit);

    // The list of the children's section; null when there is none or once
    // it is gone (the hub's shared list may go first).
    QPointer<CObjectList> childList;
    // Each row made is announced by `appendItem`.
    bool announceAppend = false;
    // Channel flags: the first two of the record's, then the device's
    // "online"; otherwise the device and its channels are written to the log.
    bool videoFlags = false;

private:
    CTreeItem *insertNode(CTreeItem *parent, CTreeItem *node);
    void addServer(int server);
    void addDevices(CTreeItem *server, int depth);
    void addFilteredDevices(CTreeItem *parent, int server);

    LinkIndex channelsByDevice;
    bool singleServerOption = false;
    bool cacheOption = false;
    bool reverseOption = false;
};
