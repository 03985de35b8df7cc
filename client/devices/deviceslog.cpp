/*
 * Defines the devices' logging category.
 */
#include "deviceslog.h"

// Starts at info level: debug lines stay off until enabled.
Q_LOGGING_CATEGORY(lcDevices, "tessarin.devices", QtInfoMsg)
