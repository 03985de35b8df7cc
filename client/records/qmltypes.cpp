/*
 * Lists the record classes to offer to QML, each with its module; CObjectCollection shares the
 * list's module and drops its leading C.
 */
#include "cobjectcollection.h"
#include "cobjectitem.h"
#include "cobjectlist.h"
#include "cobjecttreemodel.h"
#include "qmltype.h"

QVector<QmlType> recordsQmlTypes()
{
    return {
        qmlType<CObjectTreeModel>("Tessarin.ObjectModel", "CObjectTreeModel"),
        qmlType<CObjectList>("Tessarin.ObjectList", "CObjectList"),
        qmlType<CObjectCollection>("Tessarin.ObjectList", "ObjectCollection"),
        qmlType<CObjectItem>("Tessarin.ObjectItem", "CObjectItem"),
    };
}
