#pragma once
#include <QLoggingCategory>

// The debug lines of the application shell and start-up ("tessarin.shell"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.shell.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcShell)
