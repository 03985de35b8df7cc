#include "cpersonstreemodel.h"

#include "hubobjects.h"

CPersonsTreeModel::CPersonsTreeModel(QObject *parent)
    : CTreeModel(HubObjects::collection(QStringLiteral("Persons")), parent)
{
}
