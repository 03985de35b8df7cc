#include "cskudchannelsmodel.h"

#include "hubobjects.h"

CSkudChannelsModel::CSkudChannelsModel(QObject *parent, int server, bool, bool viewEnableOnly)
    : CObjectModel(parent, HubObjects::object(QStringLiteral("SkudChannels")), server, QStringLiteral("SkudChannels"), QVariantMap())
{
    enabledOnly = viewEnableOnly;
    noneRefrash();
    view();
}

void CSkudChannelsModel::parentCollapsed(const QModelIndex &) { }

void CSkudChannelsModel::parentExpanded(const QModelIndex &) { }

void CSkudChannelsModel::view()
{
    emit updated();
}
