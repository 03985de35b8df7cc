#pragma once
#include <QLoggingCategory>

// The journals' debug lines ("tessarin.journals"), off unless a logging rule
// turns them on.
Q_DECLARE_LOGGING_CATEGORY(lcJournals)
