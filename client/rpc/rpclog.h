#pragma once
#include <QLoggingCategory>

// The debug lines of the server connections and remote calls ("tessarin.rpc"): off unless
// QT_LOGGING_RULES turns them on ("tessarin.rpc.debug=true"); warnings show.
Q_DECLARE_LOGGING_CATEGORY(lcRpc)
