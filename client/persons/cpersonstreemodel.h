#pragma once
#include "cdatacollection.h"
#include "ctreemodel.h"

#include <QPointer>
#include <QSet>
#include <QVariantList>
#include <QVariantMap>

// One server's districts nested by their parent links with the persons of
// each district under them (districts first at every level, a district
// showing the number of its own shown persons, archived persons only in the
// archive view), over the hub's collections "Persons" and "Districts". It
// also answers the district of an id, the district of a person and the
// persons of a district.
class CPersonsTreeModel : public CTreeModel
{
    Q_OBJECT
public:
    explicit CPersonsTreeModel(QObject *parent = nullptr);

    // {"id", "name"} of the district; {0, ""} when the collection lacks it.
    Q_INVOKABLE QVariantMap district(int server, int id) const;
    // The same map for the person's district.
    Q_INVOKABLE QVariantMap personDistrict(int server, int id) const;
    // The ids of the district's own persons (archived included), then, when
    // recursive, those of each child district depth first. District 0 is the top.
    Q_INVOKABLE QVariantList persons(int server, int district, bool recursive = true) const;

    void setCollection(CDataCollection *collection) override;
    bool isLoading() const override;
    bool isEmpty() const override;
    void updateModel() override;
    void refrashModel() override;
    void createNodes() override;

private:
    void createChildren(CTreeNode *node, int id);
    void appendPersons(int server, int district, bool recursive, QVariantList *ids, QSet<int> *visited) const;

    QPointer<CDataCollection> personsCollection;
    QPointer<CDataCollection> districtsCollection;
};
