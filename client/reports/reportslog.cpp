/*
 * Defines the log category; QtInfoMsg leaves debug lines off by default.
 */
#include "reportslog.h"

Q_LOGGING_CATEGORY(lcReports, "tessarin.reports", QtInfoMsg)
