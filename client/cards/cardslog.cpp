/*
 * Defines the card logging category, enabled from info level upwards by default.
 */
#include "cardslog.h"

Q_LOGGING_CATEGORY(lcCards, "tessarin.cards", QtInfoMsg)
