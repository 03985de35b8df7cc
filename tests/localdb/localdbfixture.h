#pragma once
#include "sdatabaselocation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMessageBox;

// Helpers shared by the local database tests.
namespace LocalDbFixture {

// The encrypted driver when it is built, else Qt's plain SQLite driver as a
// stand-in (the tests that need real encryption skip then).
QString testDriver();

// Whether testDriver() writes encrypted files.
bool driverEncrypts();

// A fresh, empty directory for the running test function and data row, which
// also becomes the database directory.
QString freshDirectory();
// Makes `directory` the database directory of the following steps.
void useDirectory(const QString &directory);
// The database directory's location with the test driver and its key.
SDatabaseLocation location();

// Closes and removes every SQL connection, the default one included.
void closeConnections();

// Creates a plain SQLite file at `path` by running `statements` on it.
bool makePlainDatabase(const QString &path, const QStringList &statements);

// Runs one statement on the default connection; false (with a warning) on an error.
bool exec(const QString &statement);

// The rows of a query on the default connection, each as "v1|v2|..." with
// "NULL" for a NULL value.
QStringList rows(const QString &statement);

// First bytes of a file.
QByteArray fileHead(const QString &path, int size = 16);
QByteArray fileBytes(const QString &path);

// Answers the next message box that comes up with `button` (a
// QMessageBox::StandardButton), grabbing it first as `grabName`. The texts it
// showed are left in `shownTexts` (text, then informative text).
void answerNextMessageBox(int button, const QString &grabName, QStringList *shownTexts);

// Rejects every message box that comes up while no answer is pending, so that
// a question nobody expects fails a check instead of blocking the run.
void startUnexpectedBoxGuard();
// Message boxes the guard has rejected so far.
int unexpectedBoxes();

} // namespace LocalDbFixture
