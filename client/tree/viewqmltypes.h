#pragma once
#include <QVector>

// One QML type of the tree view and its native items: the module (imported
// as version 1.0), the QML name, the native class and how to register it.
// The main window's registry adds these rows to its table.
struct TreeViewQmlType {
    const char *module;
    const char *name;
    const char *className;
    void (*registerType)(const char *module, const char *name);
};

QVector<TreeViewQmlType> treeViewQmlTypes();
