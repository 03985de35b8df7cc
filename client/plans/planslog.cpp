/*
 * Defines the plans' logging category; debug lines stay off until enabled.
 */
#include "planslog.h"

Q_LOGGING_CATEGORY(lcPlans, "tessarin.plans", QtInfoMsg)
