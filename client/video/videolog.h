#pragma once
#include <QLoggingCategory>

// The debug lines of the video decoders, libavcodec's own messages included ("tessarin.video"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.video.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcVideo)

// Sends libavcodec's log to this category (once per process; the decoder
// calls it before it opens a codec).
void routeAvLogToVideoCategory();
