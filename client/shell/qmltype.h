#pragma once
#include <QVector>
#include <QtQml/qqml.h>

// One row of the QML type table: the module (imported as version 1.0), the
// QML name, the native class and how to register it. Each subsystem keeps
// its own rows in a qmltypes.cpp of its folder; the main window registers
// the rows of all of them, concatenated in the order of building.
struct QmlType
{
    const char *module;
    const char *name;
    const char *className;
    void (*registerType)(const char *module, const char *name);
};

template<typename T>
void registerCreatableType(const char *module, const char *name)
{
    qmlRegisterType<T>(module, 1, 0, name);
}

// A row for a class that QML may create by `name` in `module`.
template<typename T>
QmlType qmlType(const char *module, const char *name)
{
    return { module, name, T::staticMetaObject.className(), &registerCreatableType<T> };
}

// The rows of each subsystem, defined in its folder's qmltypes.cpp.
QVector<QmlType> rpcQmlTypes();
QVector<QmlType> recordsQmlTypes();
QVector<QmlType> treeQmlTypes();
QVector<QmlType> journalsQmlTypes();
QVector<QmlType> devicesQmlTypes();
QVector<QmlType> personsQmlTypes();
QVector<QmlType> attendanceQmlTypes();
QVector<QmlType> plansQmlTypes();
QVector<QmlType> videoQmlTypes();
QVector<QmlType> playerQmlTypes();
QVector<QmlType> videosettingsQmlTypes();
QVector<QmlType> reportsQmlTypes();
QVector<QmlType> reportviewQmlTypes();
QVector<QmlType> reporteditorQmlTypes();
QVector<QmlType> videoQmlTypes();
QVector<QmlType> providerQmlTypes();
QVector<QmlType> peripheralsQmlTypes();
QVector<QmlType> hubQmlTypes();
QVector<QmlType> mainwindowQmlTypes();
