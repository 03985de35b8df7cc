/*
 * Defines the log category; QtInfoMsg is the lowest level enabled by default.
 */
#include "playerlog.h"

Q_LOGGING_CATEGORY(lcPlayer, "tessarin.player", QtInfoMsg)
