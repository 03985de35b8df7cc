#pragma once
#include <QLoggingCategory>

// Debug lines of the card encoder and its card operations
// (QT_LOGGING_RULES="tessarin.cards.debug=false" silences them).
Q_DECLARE_LOGGING_CATEGORY(lcCards)
