/*
 * Defines the shared log category, whose Info threshold silences debug lines by default.
 */
#include "peripheralslog.h"

Q_LOGGING_CATEGORY(lcPeripherals, "tessarin.peripherals", QtInfoMsg)
