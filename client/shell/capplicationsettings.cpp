/*
 * Stores page parameters in the user's native settings, one group for each screen and page. The
 * methods share one QSettings object, which remembers its current group between calls, so each
 * beginGroup() needs its endGroup(): otherwise the next call would nest its group inside the old
 * one.
 */
#include "capplicationsettings.h"

#include <QSettings>

CApplicationSettings::CApplicationSettings(QObject *parent)
    : QObject(parent), settings(new QSettings(QSettings::NativeFormat, QSettings::UserScope, "Tessarin", "Client", this))
{
}

QString CApplicationSettings::buildPath(int screen, const QString &name)
{
    return QString::number(screen) + "_" + name;
}

// Const covers only the pointer: the store's current group still changes while the call runs.
QVariantHash CApplicationSettings::params(int screen, const QString &dialog) const
{
    QVariantHash result;
    settings->beginGroup(buildPath(screen, dialog));
    const QStringList keys = settings->allKeys();
    for (const QString &key : keys)
        result.insert(key, settings->value(key));
    settings->endGroup();
    return result;
}

QVariant CApplicationSettings::param(int screen, const QString &dialog, const QString &param) const
{
    QVariant result;
    settings->beginGroup(buildPath(screen, dialog));
    if (settings->contains(param))
        result = settings->value(param);
    settings->endGroup();
    return result;
}

void CApplicationSettings::setParams(int screen, const QString &dialog, const QVariantHash &params)
{
    settings->beginGroup(buildPath(screen, dialog));
    // Entries are merged one by one, so an empty hash writes nothing.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        settings->setValue(it.key(), it.value());
    settings->endGroup();
}

void CApplicationSettings::setParam(int screen, const QString &dialog, const QString &param, const QVariant &value)
{
    settings->beginGroup(buildPath(screen, dialog));
    settings->setValue(param, value);
    settings->endGroup();
}
