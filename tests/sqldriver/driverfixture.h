#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlQuery;

// Helpers shared by the driver tests.
namespace DriverFixture {

// The driver key under test: "VAULTBASE", or the build named by the
// environment variable TESSARIN_VAULTBASE_DRIVER ("VAULTBASE_AVX").
QString driverKey();

// A fresh, empty directory for the running test function and data row.
QString freshDirectory();

// Adds a connection of `driver` under a name of its own and sets its file
// name, password and connect options; it is not opened.
QSqlDatabase addConnection(const QString &fileName, const QString &options = QString(),
                           const QString &password = QString(),
                           const QString &driver = driverKey());

// An open connection of the driver under test on a new file in a fresh
// directory.
QSqlDatabase openFresh(const QString &options = QString());

// Closes and removes every connection the fixture added.
void removeConnections();

// Runs `statements` on `db`; fails the running test (returns false) on an error.
bool run(QSqlDatabase db, const QStringList &statements);

// The rows an executed query has left, each "v1|v2|..." with NULL for SQL NULL.
QStringList rows(QSqlQuery &query);
QStringList rows(QSqlDatabase db, const QString &statement);

// Path of a plug-in file of the build tree ("libvaultbase.so").
QString pluginPath(const QString &fileName);

// The whole content of a file (empty when it cannot be read).
QByteArray fileBytes(const QString &path);

// Runs a tool to its end with `input` on its standard input; its standard
// output, or a null array (and a warning with its error output) when it
// cannot be found, does not start or fails.
QByteArray runTool(const QString &program, const QStringList &arguments, const QByteArray &input = QByteArray());

} // namespace DriverFixture
