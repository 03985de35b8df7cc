/*
 * Builds a tree of buildings and entrances from the "Districts" collection, starting at parent id
 * 0 of the current server. createNodes() first creates the nodes recursively and then lays them
 * out, adding up the content height. Changing either visibility flag updates the model, while
 * district() looks straight into the collection and does not depend on the flags.
 */
#include "cintercomdistrictsmodel.h"

#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "ctreenode.h"
#include "hubobjects.h"

CIntercomDistrictsModel::CIntercomDistrictsModel(QObject *parent)
    : CTreeModel(nullptr, parent)
{
    // Calls the base version by name, because this class's own setCollection() ignores its
    // argument.
    if (CDataCollection *districts = HubObjects::collection(QStringLiteral("Districts")))
        CTreeModel::setCollection(districts);
}

void CIntercomDistrictsModel::setCollection(CDataCollection *)
{
    // The collection is fixed when the model is made.
}

void CIntercomDistrictsModel::setViewBuildings(bool value)
{
    if (value == buildingsShown)
        return;
    buildingsShown = value;
    updateModel();
    emit viewBuildingsChanged();
}

void CIntercomDistrictsModel::setViewEntrances(bool value)
{
    if (value == entrancesShown)
        return;
    entrancesShown = value;
    updateModel();
    emit viewEntrancesChanged();
}

bool CIntercomDistrictsModel::isLoading() const
{
    return CTreeModel::isLoading();
}

bool CIntercomDistrictsModel::isEmpty() const
{
    return CTreeModel::isEmpty();
}

void CIntercomDistrictsModel::updateModel()
{
    CTreeModel::updateModel();
}

void CIntercomDistrictsModel::refrashModel()
{
    CTreeModel::refrashModel();
}

void CIntercomDistrictsModel::createNodes()
{
    createChildren(root(), 0);
    clearPositions();
    int y = 0;
    // `y` starts at 0 and is passed on by reference to gather the height of the laid-out nodes, so
    // it is read only afterwards.
    updateNodes(root(), y);
    setContentHeight(y);
}

// Adds the shown children of `id` under `node` and then goes down into each. A hidden item is
// skipped with all that lies below it: with buildings off, an entrance whose parent is building 12
// disappears, while one whose parent is 0 stays.
void CIntercomDistrictsModel::createChildren(CTreeNode *node, int id)
{
    CDataCollection *districts = collection();
    const CDataCollectionHash *children = districts ? districts->items(server(), id) : nullptr;
    if (!children)
        return;
    for (CDataCollectionItem *item : children->all()) {
        const int type = item->flag(0);
        const bool shown = (type == buildingType && buildingsShown) || (type == entranceType && entrancesShown);
        // An item that names itself as its parent would otherwise recurse without end.
        if (!shown || item->id() == id)
            continue;
        auto *district = new CTreeNode(node, districts, item->id());
        district->setCountIsVisible(true);
        if (isStoredCollapsed(district))
            district->setExpanded(false);
        createChildren(district, item->id());
    }
}

QVariantMap CIntercomDistrictsModel::district(int server, int id) const
{
    CDataCollection *districts = collection();
    CDataCollectionItem *item = districts ? districts->item(server, id) : nullptr;
    if (!item)
        return { { QStringLiteral("id"), 0 }, { QStringLiteral("name"), QString() }, { QStringLiteral("type"), 0 } };
    const int type = item->flag(0);
    QString name = item->name();
    if (type == entranceType) {
        // Entrance "2" of building "Oak 5" becomes "Oak 5, entrance 2" in untranslated text; when
        // the parent is not in the collection, the name stays "2".
        if (CDataCollectionItem *building = districts->item(server, item->parent()))
            name = building->name() + QStringLiteral(", ") + tr("entrance") + QLatin1Char(' ') + item->name();
    }
    return { { QStringLiteral("id"), item->id() }, { QStringLiteral("name"), name }, { QStringLiteral("type"), type } };
}
