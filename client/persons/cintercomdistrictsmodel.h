#pragma once
#include "cdatacollection.h"
#include "ctreemodel.h"

#include <QVariantMap>

// The buildings and entrances of one server's district tree over the hub's
// collection "Districts": buildings at the top, entrances under the root or
// under a shown building or entrance; each kind can be switched off.
class CIntercomDistrictsModel : public CTreeModel
{
    Q_OBJECT
    Q_PROPERTY(bool viewBuildings READ viewBuildings WRITE setViewBuildings NOTIFY viewBuildingsChanged)
    Q_PROPERTY(bool viewEntrances READ viewEntrances WRITE setViewEntrances NOTIFY viewEntrancesChanged)
public:
    static constexpr int buildingType = 5;
    static constexpr int entranceType = 6;

    explicit CIntercomDistrictsModel(QObject *parent = nullptr);

    bool viewBuildings() const { return buildingsShown; }
    void setViewBuildings(bool value);
    bool viewEntrances() const { return entrancesShown; }
    void setViewEntrances(bool value);

    // {"id", "name", "type"} of the district; an entrance is named after its
    // building too. {0, "", 0} when the collection lacks it.
    Q_INVOKABLE QVariantMap district(int server, int id) const;

    void setCollection(CDataCollection *collection) override;
    bool isLoading() const override;
    bool isEmpty() const override;
    void updateModel() override;
    void refrashModel() override;
    void createNodes() override;

signals:
    void viewBuildingsChanged();
    void viewEntrancesChanged();

private:
    void createChildren(CTreeNode *node, int id);

    bool buildingsShown = true;
    bool entrancesShown = true;
};
