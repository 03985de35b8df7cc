#pragma once
#include <QLoggingCategory>

// The debug lines of the local database, login and client settings ("tessarin.localdb"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.localdb.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcLocalDb)
