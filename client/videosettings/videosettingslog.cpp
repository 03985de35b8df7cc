/*
 * Defines the logging category; its debug lines are off by default.
 */
#include "videosettingslog.h"

Q_LOGGING_CATEGORY(lcVideoSettings, "tessarin.videosettings", QtInfoMsg)
