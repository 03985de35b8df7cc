/*
 * Gives the driver tests their directories, connections, queries and external tools. Connections
 * are registered under generated names as they are added, and removeConnections closes and forgets
 * them all after a test. Failures are logged as warnings and returned as a value the test can
 * check, so the helpers never end a test themselves.
 */
#include "driverfixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace DriverFixture {

QString driverKey()
{
    const QString key = qEnvironmentVariable("TESSARIN_VAULTBASE_DRIVER");
    return key.isEmpty() ? QStringLiteral("VAULTBASE") : key;
}

namespace {
QStringList connectionNames;
// Not reset when the connections are removed, so a name is not used twice in one process.
int connectionSerial = 0;
} // namespace

// Call it only while a test function runs, since that gives the directory its name. A second call
// in the same data row deletes what the first one's files held.
QString freshDirectory()
{
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    // Other characters become underscores one by one: "aes256cbc, 1024-byte pages" ends as
    // "aes256cbc__1024-byte_pages". Rows of one function need tags that still differ after this.
    if (const char *tag = QTest::currentDataTag())
        name += QLatin1Char('-') + QString::fromLatin1(tag).replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    QString root = qEnvironmentVariable("TESSARIN_TEST_DATA_DIR");
    if (root.isEmpty())
        root = QDir::currentPath() + QStringLiteral("/data");
    QDir dir(root + QLatin1Char('/') + name);
    dir.removeRecursively();
    QDir().mkpath(dir.path());
    return dir.path();
}

QSqlDatabase addConnection(const QString &fileName, const QString &options, const QString &password,
                           const QString &driver)
{
    const QString name = QStringLiteral("test-%1").arg(++connectionSerial);
    connectionNames.append(name);
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
    db.setDatabaseName(fileName);
    db.setPassword(password);
    db.setConnectOptions(options);
    return db;
}

QSqlDatabase openFresh(const QString &options)
{
    // A failed open is only logged; the caller gets the closed connection and can look at its
    // lastError.
    QSqlDatabase db = addConnection(freshDirectory() + QStringLiteral("/test.db"), options);
    if (!db.open())
        qWarning() << "DriverFixture::openFresh()" << db.lastError().text();
    return db;
}

void removeConnections()
{
    for (const QString &name : qAsConst(connectionNames)) {
        {
            // The inner block drops this handle before removeDatabase, which warns about a
            // connection still in use while a copy exists. Passing false keeps a closed connection
            // from being opened again.
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    connectionNames.clear();
}

bool run(QSqlDatabase db, const QStringList &statements)
{
    // Stops at the first error. Statements that ran before it stay in effect, as no transaction is
    // opened here.
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            qWarning().noquote() << "DriverFixture::run()" << statement << query.lastError().text();
            return false;
        }
    }
    return true;
}

QStringList rows(QSqlQuery &query)
{
    QStringList result;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

QStringList rows(QSqlDatabase db, const QString &statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        qWarning().noquote() << "DriverFixture::rows()" << statement << query.lastError().text();
        // Keeps a failed statement apart from one that returns no rows.
        return {QStringLiteral("<error>")};
    }
    return rows(query);
}

QString pluginPath(const QString &fileName)
{
    return qEnvironmentVariable("TESSARIN_BUILD_BIN") + QStringLiteral("/lib/sqldrivers/") + fileName;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray runTool(const QString &program, const QStringList &arguments, const QByteArray &input)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty()) {
        qWarning().noquote() << "runTool()" << program << "is not installed";
        return QByteArray();
    }
    QProcess process;
    process.start(path, arguments);
    process.write(input);
    // Tools that read standard input to its end would otherwise wait for more until the timeout.
    process.closeWriteChannel();
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "runTool()" << program << arguments << process.readAllStandardError();
        return QByteArray();
    }
    QByteArray output = process.readAllStandardOutput();
    // A null array means failure, so a tool that succeeds without printing anything has to return
    // an empty array that is not null.
    return output.isNull() ? QByteArray("") : output;
}

} // namespace DriverFixture
