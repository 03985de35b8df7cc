/*
 * Defines the logging category, enabled from info level upwards by default.
 */
#include "localdblog.h"

Q_LOGGING_CATEGORY(lcLocalDb, "tessarin.localdb", QtInfoMsg)
