/*
 * Returns the hub's list of QML type entries, holding CDataProvider alone.
 */
#include "cdataprovider.h"
#include "qmltype.h"

QVector<QmlType> hubQmlTypes()
{
    return {
        qmlType<CDataProvider>("Tessarin.DataProvider", "CDataProvider"),
    };
}
