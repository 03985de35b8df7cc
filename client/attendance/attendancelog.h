#pragma once
#include <QLoggingCategory>

// The attendance models' debug lines ("tessarin.attendance").
Q_DECLARE_LOGGING_CATEGORY(lcAttendance)
