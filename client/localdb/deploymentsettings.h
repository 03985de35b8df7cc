#pragma once
#include <QString>

// Values a deployment sets in the system scope of the native settings store
// (organisation "Tessarin", application "Client", group "deployment"):
//   database_key      the key of the local database
//   initial_password  the password of the default account "admin"

// Name of the file beside the database that keeps a generated key.
extern const char databaseKeyFileName[];

// The database key: the deployment's value, or else the key kept in the key
// file of `directory` (which ends with "/"), made on first use. Empty when
// neither can be had; the database must then not be opened.
QString databaseKey(const QString &directory);

// The initial password of the default account; "vorpe" unless the deployment
// sets another.
QString initialPassword();

// A random key of `length` ASCII letters and digits.
QString generateDatabaseKey(int length = 25);
