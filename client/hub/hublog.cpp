/*
 * Defines the hub's logging category with info as its lowest default level.
 */
#include "hublog.h"

Q_LOGGING_CATEGORY(lcHub, "tessarin.hub", QtInfoMsg)
