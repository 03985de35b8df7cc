/*
 * Defines the category, enabled from info level upwards by default.
 */
#include "rpclog.h"

Q_LOGGING_CATEGORY(lcRpc, "tessarin.rpc", QtInfoMsg)
