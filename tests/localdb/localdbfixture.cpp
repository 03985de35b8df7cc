/*
 * Sets up what the local database tests run on: a SQL driver, a directory per test, connections
 * and message box handling. The driver choice and the encryption probe are each worked out once
 * per process and then reused. freshDirectory() or useDirectory() stores the current directory,
 * from which location() builds its result, so one of them has to run first. exec() and rows() work
 * on the default connection, which the caller opens. Two timers deal with modal message boxes from
 * inside the box's own event loop and share a flag that says which of them may act.
 */
#include "localdbfixture.h"

#include "localdatabase.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

namespace LocalDbFixture {

QString testDriver()
{
    static const QString driver = [] {
        // The path must be added before the driver is asked for, because Qt looks for driver
        // plugins along the library paths.
        QCoreApplication::addLibraryPath(TestSupport::binDir() + QStringLiteral("/lib"));
        if (QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE")))
            return QStringLiteral("VAULTBASE");
        qWarning("The VAULTBASE driver is not built; the tests run on QSQLITE as a stand-in");
        return QStringLiteral("QSQLITE");
    }();
    return driver;
}

bool driverEncrypts()
{
    // Decided from a real file: one written without encryption begins with "SQLite format 3". An
    // empty head, as when the open failed and left no file, counts as not encrypting.
    static const bool encrypts = [] {
        const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("probe"));
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        const QString path = dir + QStringLiteral("/probe.db");
        {
            // The inner block destroys this handle before removeDatabase(), which needs the
            // connection to be out of use.
            QSqlDatabase probe = QSqlDatabase::addDatabase(testDriver(), QStringLiteral("probe"));
            probe.setDatabaseName(path);
            probe.setPassword(QStringLiteral("probe-key-of-25-letters.."));
            if (probe.open()) {
                QSqlQuery(probe).exec(QStringLiteral("CREATE TABLE probe (value TEXT)"));
                QSqlQuery(probe).exec(QStringLiteral("INSERT INTO probe VALUES ('visible text')"));
                probe.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("probe"));
        const QByteArray head = fileHead(path);
        return !head.isEmpty() && !head.startsWith("SQLite format 3");
    }();
    return encrypts;
}

QString freshDirectory()
{
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('_') + QString::fromUtf8(QTest::currentDataTag());
    // Makes a valid directory name: function "opens" with data tag "old key/2" gives
    // "opens_old_key_2".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    useDirectory(dir);
    return dir;
}

namespace {
QString &currentDirectory()
{
    static QString directory;
    return directory;
}
} // namespace

void useDirectory(const QString &directory)
{
    currentDirectory() = directory;
}

SDatabaseLocation location()
{
    return databaseLocation(currentDirectory(), testDriver());
}

void closeConnections()
{
    // connectionNames() returns its own list, so removing connections inside the loop does not
    // disturb it.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        {
            // The false keeps a closed connection from being opened just to be closed again.
            QSqlDatabase database = QSqlDatabase::database(name, false);
            database.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

bool makePlainDatabase(const QString &path, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase plain = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain-fixture"));
        plain.setDatabaseName(path);
        ok = plain.open();
        for (const QString &statement : statements) {
            QSqlQuery query(plain);
            // After a failed open or statement, ok stays false and the remaining statements are
            // skipped.
            if (ok && !query.exec(statement)) {
                qWarning().noquote() << "makePlainDatabase:" << statement << query.lastError().text();
                ok = false;
            }
        }
        plain.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("plain-fixture"));
    return ok;
}

bool exec(const QString &statement)
{
    QSqlQuery query;
    if (query.exec(statement))
        return true;
    qWarning().noquote() << "exec:" << statement << query.lastError().text();
    return false;
}

QStringList rows(const QString &statement)
{
    QStringList result;
    QSqlQuery query;
    if (!query.exec(statement)) {
        qWarning().noquote() << "rows:" << statement << query.lastError().text();
        // A failed query gives one odd row, so it can't be mistaken for an empty result.
        return {QStringLiteral("query failed")};
    }
    while (query.next()) {
        QStringList values;
        // A row of 1, NULL and 'a' becomes "1|NULL|a"; an empty text leaves nothing between the
        // bars.
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
        result << values.join(QLatin1Char('|'));
    }
    return result;
}

QByteArray fileHead(const QString &path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(size);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

namespace {
bool answerPending = false;
int rejectedBoxes = 0;
} // namespace

void startUnexpectedBoxGuard()
{
    QTimer *guard = new QTimer(qApp);
    guard->setInterval(50);
    QObject::connect(guard, &QTimer::timeout, [] {
        QMessageBox *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // While an answer is pending the box belongs to the poll timer of answerNextMessageBox().
        if (answerPending || !box || !box->isVisible())
            return;
        ++rejectedBoxes;
        qWarning().noquote() << "Unexpected message box:" << box->text();
        // Rejecting ends the box's modal loop, so the code that opened it can go on.
        box->reject();
    });
    guard->start();
}

int unexpectedBoxes()
{
    return rejectedBoxes;
}

void answerNextMessageBox(int button, const QString &grabName, QStringList *shownTexts)
{
    // Set before any box can appear, or the guard might reject the expected one first. The
    // function returns at once, so call it before the step that opens the box; shownTexts, if not
    // null, must live until the box is answered.
    answerPending = true;
    QTimer *poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, button, grabName, shownTexts] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the grab and click, so that one call answers one box.
        poll->stop();
        poll->deleteLater();
        answerPending = false;
        TestSupport::grab(box, QStringLiteral("localdb"), grabName);
        if (shownTexts)
            *shownTexts = QStringList{box->text(), box->informativeText()};
        // A box that lacks the wanted button is rejected instead of being left open.
        if (QAbstractButton *answer = box->button(QMessageBox::StandardButton(button)))
            QTest::mouseClick(answer, Qt::LeftButton);
        else
            box->reject();
    });
    poll->start();
}

} // namespace LocalDbFixture
