#pragma once
#include <QLoggingCategory>

// Debug lines of the pages' card and QR services
// (QT_LOGGING_RULES="tessarin.cardservice.debug=false" silences them).
Q_DECLARE_LOGGING_CATEGORY(lcCardService)
