/*
 * Holds the one definition behind the declared category, with info as its lowest enabled level.
 */
#include "journalslog.h"

Q_LOGGING_CATEGORY(lcJournals, "tessarin.journals", QtInfoMsg)
