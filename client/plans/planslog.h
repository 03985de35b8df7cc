#pragma once
#include <QLoggingCategory>

// The graphic plans' debug lines ("tessarin.plans").
Q_DECLARE_LOGGING_CATEGORY(lcPlans)
