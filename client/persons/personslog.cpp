/*
 * Holds the single definition of the persons logging category, with info as its lowest level
 * enabled by default.
 */
#include "personslog.h"

Q_LOGGING_CATEGORY(lcPersons, "tessarin.persons", QtInfoMsg)
