/*
 * Defines the lcRecords category with info as its lowest enabled level.
 */
#include "recordslog.h"

Q_LOGGING_CATEGORY(lcRecords, "tessarin.records", QtInfoMsg)
