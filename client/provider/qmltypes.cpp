/*
 * Builds the list of QML types, holding the object provider alone.
 */
#include "cobjectprovider.h"
#include "qmltype.h"

QVector<QmlType> providerQmlTypes()
{
    return {
        qmlType<CObjectProvider>("Tessarin.ObjectProvider", "CObjectProvider"),
    };
}
