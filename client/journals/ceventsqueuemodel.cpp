#include "ceventsqueuemodel.h"

#include "cobjectlist.h"

CEventsQueueModel::CEventsQueueModel(QObject *parent, int server, const QVariantMap &filter)
    : CObjectModel(parent, nullptr, server, QStringLiteral("EventsQueue"), filter)
{
    if (CObjectList *list = object())
        list->setLimit(30);
    noneRefrash();
}

void CEventsQueueModel::parentCollapsed(const QModelIndex &) { }

void CEventsQueueModel::parentExpanded(const QModelIndex &) { }

void CEventsQueueModel::view()
{
    emit updated();
}
