#pragma once
#include <QLoggingCategory>

// The debug lines of the main window, section menu and page host ("tessarin.mainwindow"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.mainwindow.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcMainWindow)
