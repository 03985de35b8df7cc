/*
 * Defines the designer's logging category, which leaves debug messages off by default.
 */
#include "reporteditorlog.h"

Q_LOGGING_CATEGORY(lcReportEditor, "tessarin.reporteditor", QtInfoMsg)
