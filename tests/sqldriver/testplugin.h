#pragma once
#include <QObject>

// The two plug-in files: what they export, their metadata and keys, and the
// driver beside Qt's own SQLite driver in one process.
class TestPlugin : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void exportsOnlyPluginEntryPoints_data();
    void exportsOnlyPluginEntryPoints();
    void metadata_data();
    void metadata();
    void createsDriverOnlyForItsKey_data();
    void createsDriverOnlyForItsKey();
    void engineBuild();
    void worksBesideQtSqlite_data();
    void worksBesideQtSqlite();
};
