/*
 * Defines the logging category with debug lines off until a rule enables them.
 */
#include "reportviewlog.h"

Q_LOGGING_CATEGORY(lcReportView, "tessarin.reportview", QtInfoMsg)
