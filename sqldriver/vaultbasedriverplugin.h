#pragma once
#include <QSqlDriverPlugin>

// The plug-in object Qt's SQL plug-in loader asks for a driver. The metadata
// file of each build carries its one driver key.
class VaultbaseDriverPlugin : public QSqlDriverPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QSqlDriverFactoryInterface" FILE "vaultbase.json")

public:
    VaultbaseDriverPlugin();

    QSqlDriver *create(const QString &key) override;
};
