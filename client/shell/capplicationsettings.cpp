#include "capplicationsettings.h"

#include <QSettings>

CApplicationSettings::CApplicationSettings(QObject *parent)
    : QObject(parent), settings(new QSettings("Tessarin", "Client", this))
{
}
