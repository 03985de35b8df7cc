#pragma once
#include <QLoggingCategory>

// Debug lines of the helper-program clients and the photo and scan views
// (QT_LOGGING_RULES="tessarin.peripherals.debug=true" turns them on).
Q_DECLARE_LOGGING_CATEGORY(lcPeripherals)
