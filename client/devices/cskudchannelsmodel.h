#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The picker of the access channels, on the hub's shared "SkudChannels" list.
class CSkudChannelsModel : public CObjectModel
{
    Q_OBJECT
public:
    CSkudChannelsModel(QObject *parent, int server, bool hideServerOnce, bool viewEnableOnly);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;
    bool viewEnableOnly() const { return enabledOnly; }

public slots:
    // The tree comes with the channel picker; until then nothing is shown.
    void view() override;

private:
    bool enabledOnly = false;
};
