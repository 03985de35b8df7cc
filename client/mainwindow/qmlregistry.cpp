/*
 * Joins the subsystems' row lists into one table and lets each row register itself under its own
 * module and name.
 */
#include "qmlregistry.h"

#include "cconverter.h"

QVector<QmlType> qmlTypeTable()
{
    QVector<QmlType> table;
    for (const QVector<QmlType> &rows : { rpcQmlTypes(), recordsQmlTypes(), treeQmlTypes(), journalsQmlTypes(), devicesQmlTypes(), personsQmlTypes(), attendanceQmlTypes(), plansQmlTypes(), videoQmlTypes(), playerQmlTypes(), videosettingsQmlTypes(), reportsQmlTypes(), reportviewQmlTypes(), reporteditorQmlTypes(), providerQmlTypes(), peripheralsQmlTypes(), hubQmlTypes(),
             mainwindowQmlTypes() })
        table += rows;
    return table;
}

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the loop, so a call made during registration returns at once. The flag has no
    // lock, so calls must not come from several threads together.
    registered = true;
    for (const QmlType &type : qmlTypeTable())
        type.registerType(type.module, type.name);
    // QVector of a registered type: the sequence converter comes with it.
    qRegisterMetaType<TParams>("TParams");
}
