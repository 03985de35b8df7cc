/*
 * Defines the category with debug lines off until a logging rule enables them.
 */
#include "attendancelog.h"

Q_LOGGING_CATEGORY(lcAttendance, "tessarin.attendance", QtInfoMsg)
