/*
 * Defines the category with QtInfoMsg as its lowest level shown.
 */
#include "mainwindowlog.h"

Q_LOGGING_CATEGORY(lcMainWindow, "tessarin.mainwindow", QtInfoMsg)
