/*
 * Builds one server's tree from two hub collections whose records name their parent by id.
 * createNodes() starts createChildren() at id 0, which adds the child districts of an id, each
 * with its own subtree, and then that id's persons; a second walk afterwards works out the
 * positions. Both collections sit behind guarded pointers that are checked before use, so a
 * missing one adds nothing. The queries for districts and persons read the collections directly
 * and do not depend on the nodes built.
 */
#include "cpersonstreemodel.h"

#include "cdatacollectionhash.h"
#include "cdatacollectionitem.h"
#include "ctreenode.h"
#include "hubobjects.h"

namespace {

const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");

} // namespace

CPersonsTreeModel::CPersonsTreeModel(QObject *parent)
    : CTreeModel(nullptr, parent)
    , personsCollection(HubObjects::collection(QStringLiteral("Persons")))
    , districtsCollection(HubObjects::collection(QStringLiteral("Districts")))
{
    // The base follows the persons; the districts rebuild the tree as well.
    if (personsCollection)
        CTreeModel::setCollection(personsCollection.data());
    else
        updateModel();
    if (CDataCollection *districts = districtsCollection.data()) {
        connect(districts, &CDataCollection::updated, this, &CTreeModel::onCollectionUpdated);
        connect(districts, &CDataCollection::updatedBegin, this, &CTreeModel::onCollectionUpdatedBegin);
    }
}

void CPersonsTreeModel::setCollection(CDataCollection *)
{
    // The collections are fixed when the model is made.
}

bool CPersonsTreeModel::isLoading() const
{
    // Both collections are needed here: with either one missing the answer is false, even if the
    // other is still loading.
    if (!personsCollection || !districtsCollection)
        return false;
    return personsCollection->isLoading(server()) || districtsCollection->isLoading(server());
}

bool CPersonsTreeModel::isEmpty() const
{
    // A missing collection counts as empty, and districts without a single person are enough to
    // make the tree non-empty.
    const bool noPersons = !personsCollection || personsCollection->isEmpty(server());
    const bool noDistricts = !districtsCollection || districtsCollection->isEmpty(server());
    return noPersons && noDistricts;
}

void CPersonsTreeModel::updateModel()
{
    CTreeModel::updateModel();
}

void CPersonsTreeModel::refrashModel()
{
    // The nodes and positions go before the collections are asked to refresh, so nodes built from
    // the old records are gone by then.
    root()->removeChildren();
    clearPositions();
    if (districtsCollection)
        districtsCollection->refrash();
    if (personsCollection)
        personsCollection->refrash();
    emit updated();
}

void CPersonsTreeModel::createNodes()
{
    createChildren(root(), 0);
    clearPositions();
    // Positions can only be worked out once every node exists. What updateNodes() leaves in y
    // becomes the content height.
    int y = 0;
    updateNodes(root(), y);
    setContentHeight(y);
}

void CPersonsTreeModel::createChildren(CTreeNode *node, int id)
{
    const int shown = server();
    if (districtsCollection) {
        if (const CDataCollectionHash *children = districtsCollection->items(shown, id)) {
            for (CDataCollectionItem *item : children->all()) {
                // A district named as its own parent would hold itself for ever.
                if (item->id() == id)
                    continue;
                auto *district = new CTreeNode(node, districtsCollection.data(), item->id());
                district->setCountIsVisible(true);
                // A collapsed district still gets its whole subtree below; only the expanded flag
                // differs.
                if (isStoredCollapsed(district))
                    district->setExpanded(false);
                createChildren(district, item->id());
            }
        }
    }
    if (personsCollection) {
        if (const CDataCollectionHash *children = personsCollection->items(shown, id)) {
            for (CDataCollectionItem *item : children->all()) {
                if (item->isArchived() && !isViewArchive())
                    continue;
                new CTreeNode(node, personsCollection.data(), item->id());
                // Counted after the archive check and only on the direct parent: a district with
                // three persons, one of them archived, shows 2 outside the archive view, and the
                // districts above it do not include them.
                node->appendOwnItemsCount();
            }
        }
    }
}

QVariantMap CPersonsTreeModel::district(int server, int id) const
{
    CDataCollectionItem *item = districtsCollection ? districtsCollection->item(server, id) : nullptr;
    if (!item)
        return { { idKey, 0 }, { nameKey, QString() } };
    return { { idKey, item->id() }, { nameKey, item->name() } };
}

QVariantMap CPersonsTreeModel::personDistrict(int server, int id) const
{
    CDataCollectionItem *person = personsCollection ? personsCollection->item(server, id) : nullptr;
    // Parent 0 is the top level, so such a person has no district and gets the same empty map as
    // an unknown id.
    if (!person || person->parent() == 0)
        return { { idKey, 0 }, { nameKey, QString() } };
    return district(server, person->parent());
}

QVariantList CPersonsTreeModel::persons(int server, int district, bool recursive) const
{
    QVariantList ids;
    QSet<int> visited;
    // The visited set is shared by the whole recursion. If district 2 holds persons 10 and 11 and
    // its child district 3 holds person 12, the result is 10, 11, 12, or just 10, 11 when not
    // recursive.
    appendPersons(server, district, recursive, &ids, &visited);
    return ids;
}

void CPersonsTreeModel::appendPersons(
    int server, int district, bool recursive, QVariantList *ids, QSet<int> *visited) const
{
    // Parent links that close a loop are never reached from the top; a walk
    // that starts inside one visits each district once.
    if (visited->contains(district))
        return;
    visited->insert(district);
    if (personsCollection) {
        if (const CDataCollectionHash *children = personsCollection->items(server, district)) {
            for (CDataCollectionItem *item : children->all())
                ids->append(item->id());
        }
    }
    if (!recursive || !districtsCollection)
        return;
    const CDataCollectionHash *children = districtsCollection->items(server, district);
    if (!children)
        return;
    for (CDataCollectionItem *item : children->all())
        appendPersons(server, item->id(), true, ids, visited);
}
