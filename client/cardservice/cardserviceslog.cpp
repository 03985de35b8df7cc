/*
 * Defines the log category of the card services, with info as its default level.
 */
#include "cardserviceslog.h"

Q_LOGGING_CATEGORY(lcCardService, "tessarin.cardservice", QtInfoMsg)
