/*
 * Defines the shell's logging category, enabled from info level upwards by default.
 */
#include "shelllog.h"

Q_LOGGING_CATEGORY(lcShell, "tessarin.shell", QtInfoMsg)
