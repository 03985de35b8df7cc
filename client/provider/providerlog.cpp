/*
 * Defines the provider's logging category, with debug messages off by default.
 */
#include "providerlog.h"

Q_LOGGING_CATEGORY(lcProvider, "tessarin.provider", QtInfoMsg)
