#pragma once
#include <QLoggingCategory>

// The debug lines of the application hub ("tessarin.hub"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.hub.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcHub)
