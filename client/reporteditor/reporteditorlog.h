#pragma once
#include <QLoggingCategory>

// Debug lines of the report template designer ("tessarin.reporteditor").
Q_DECLARE_LOGGING_CATEGORY(lcReportEditor)
