#pragma once
#include <QLoggingCategory>

// Debug lines of the report model ("tessarin.reports").
Q_DECLARE_LOGGING_CATEGORY(lcReports)
