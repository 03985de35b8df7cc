#pragma once
#include "cdatacollection.h"
#include "ctreemodel.h"

// The district and person tree over the hub's collections "Persons" and
// "Districts". Until its hierarchy is built it lays out the persons as the
// tree model does.
class CPersonsTreeModel : public CTreeModel
{
    Q_OBJECT
public:
    explicit CPersonsTreeModel(QObject *parent);
};
