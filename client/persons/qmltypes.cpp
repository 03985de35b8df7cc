/*
 * Lists the person, district and intercom models with the QML module and name each is offered
 * under; CPersonsModel has a module of its own, the others share one.
 */
#include "cintercomdistrictsmodel.h"
#include "cintercomnumbersplansmodel.h"
#include "cpersonsmodel.h"
#include "cpersonstreemodel.h"
#include "qmltype.h"

// The persons and district trees.
QVector<QmlType> personsQmlTypes()
{
    return {
        qmlType<CPersonsModel>("Tessarin.PersonsModel", "CPersonsModel"),
        qmlType<CPersonsTreeModel>("Tessarin.Models", "PersonsTreeModel"),
        qmlType<CIntercomNumbersPlansModel>("Tessarin.Models", "IntercomNumbersPlansModel"),
        qmlType<CIntercomDistrictsModel>("Tessarin.Models", "IntercomDistrictsModel"),
    };
}
