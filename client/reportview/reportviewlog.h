#pragma once
#include <QLoggingCategory>

// Debug lines of the report engine and its blocks ("tessarin.reportview").
Q_DECLARE_LOGGING_CATEGORY(lcReportView)
