#pragma once
#include "cobjectmodel.h"

#include <QHash>
#include <QModelIndex>

class CTreeItem;

// The picker of the access channels, on the hub's shared "SkudChannels"
// list: flat for one server, under one node per server for several. Rebuilt
// whole whenever the list changes; an inserted or deleted record rebuilds
// from the records held.
class CSkudChannelsModel : public CObjectModel
{
    Q_OBJECT
public:
    // Made from QML: no parent, server 0, enabled channels only.
    explicit CSkudChannelsModel(QObject *parent = nullptr, int server = 0, bool viewEnableOnly = true);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    bool viewEnableOnly() const { return enabledOnly; }
    // The node of the current record made by the last rebuild; invalid without one.
    Q_INVOKABLE QModelIndex currentIndex() const { return current; }
    Q_INVOKABLE int rowInTree(const QModelIndex &index) const;

public slots:
    void view() override;

private:
    void addServers();
    void addChannels();
    void addFilteredChannels(CTreeItem *parent, int server);
    bool hidden(int row) const;
    void addChannel(CTreeItem *parent, int row);
    void addNode(CTreeItem *parent, CTreeItem *node);

    bool enabledOnly = true;
    QHash<int, CTreeItem *> serverNodes;
    QModelIndex current;
};
