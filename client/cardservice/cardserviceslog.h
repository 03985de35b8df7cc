#pragma once
#include <QLoggingCategory>

// Debug lines of the pages' card and QR services
// (off unless QT_LOGGING_RULES="tessarin.cardservice.debug=true" turns them on).
Q_DECLARE_LOGGING_CATEGORY(lcCardService)
