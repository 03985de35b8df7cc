#pragma once
#include <QLoggingCategory>

// The debug lines of the record sets and their models ("tessarin.records"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.records.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcRecords)
