#pragma once
#include <QLoggingCategory>

// The video settings editors' debug lines ("tessarin.videosettings").
Q_DECLARE_LOGGING_CATEGORY(lcVideoSettings)
