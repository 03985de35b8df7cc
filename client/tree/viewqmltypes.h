#pragma once
#include <QVector>

// One QML type of the tree view and its native items: the module, the QML
// name and the function that registers it (version 1.0). The main window's
// registry adds these rows to its table.
struct TreeViewQmlType {
    const char *module;
    const char *name;
    void (*registerFn)(const char *module, const char *name);
};

QVector<TreeViewQmlType> treeViewQmlTypes();
