#include "cpersonsmodel.h"

#include "cobjectlist.h"
#include "hubobjects.h"

CPersonsModel::CPersonsModel(QObject *parent, const QVariantMap &filter, bool, bool, bool)
    : CObjectModel(parent, HubObjects::object(QStringLiteral("Persons")), 0, QStringLiteral("Persons"), filter)
{
    CObjectList *districts = HubObjects::object(QStringLiteral("Districts"));
    if (districts) {
        connect(districts, &CObjectList::updated, this, &CPersonsModel::view);
        connect(districts, &CObjectList::deletedRecord, this, &CPersonsModel::view);
        connect(districts, &CObjectList::insertedRecord, this, &CPersonsModel::view);
    }
    noneRefrash();
}

void CPersonsModel::parentCollapsed(const QModelIndex &) { }

void CPersonsModel::parentExpanded(const QModelIndex &) { }

void CPersonsModel::view()
{
    emit updated();
}
