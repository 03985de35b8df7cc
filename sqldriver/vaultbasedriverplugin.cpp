/*
 * Gives Qt's plug-in loader a new, still closed driver for this build's key and null for other
 * keys.
 */
#include "vaultbasedriverplugin.h"

#include "vaultbasedriver.h"

#ifndef VAULTBASE_DRIVER_KEY
#error "VAULTBASE_DRIVER_KEY must name the driver key of this build"
#endif

VaultbaseDriverPlugin::VaultbaseDriverPlugin()
    : QSqlDriverPlugin(nullptr)
{
}

QSqlDriver *VaultbaseDriverPlugin::create(const QString &key)
{
    if (key == QLatin1String(VAULTBASE_DRIVER_KEY))
        return new VaultBaseDriver();
    return nullptr;
}
