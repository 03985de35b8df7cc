#pragma once
#include <QLoggingCategory>

// The debug lines of the video player and its frame ("tessarin.player"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.player.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcPlayer)
