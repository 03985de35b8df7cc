#pragma once
#include <QLoggingCategory>

// Debug lines of the card encoder and its card operations
// (off unless QT_LOGGING_RULES="tessarin.cards.debug=true" turns them on).
Q_DECLARE_LOGGING_CATEGORY(lcCards)
