#pragma once
#include <QLoggingCategory>

// The device models' debug lines ("tessarin.devices").
Q_DECLARE_LOGGING_CATEGORY(lcDevices)
