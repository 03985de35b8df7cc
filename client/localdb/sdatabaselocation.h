#pragma once
#include <QString>

// Where the local database lies and how it is opened: decided once at
// start-up and handed to the connection and the conversion as one value.
struct SDatabaseLocation
{
    QString directory;                            // without the trailing "/"
    QString driver = QStringLiteral("VAULTBASE"); // SQL driver key of the encrypted driver
    QString key;                                  // the database key; never logged
};
