#pragma once
#include "tessarinversion.h"

#include <QString>

// The software's name and version numbers: the one source of what the login
// sends and what the login dialog shows.
struct SVersion
{
    QString name = QStringLiteral(TESSARIN_SOFTWARE_NAME);
    int major = TESSARIN_VERSION_MAJOR;
    int minor = TESSARIN_VERSION_MINOR;
    int build = TESSARIN_VERSION_BUILD;
};
