#pragma once
#include <QLoggingCategory>

// The tree data's debug lines ("tessarin.tree").
Q_DECLARE_LOGGING_CATEGORY(lcTree)
