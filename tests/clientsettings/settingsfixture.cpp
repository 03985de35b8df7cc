/*
 * Gives the client settings tests a fresh database and drives the dialog through simulated mouse
 * and key events. Widgets are looked up by object name. The SQL helpers use the default
 * connection, so freshDatabase() has to run before them.
 */
#include "settingsfixture.h"

#include "fclientsettings.h"
#include "localdatabase.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace SettingsTest {

bool freshDatabase()
{
    // Closed first, so that no open connection holds the files removed below.
    closeDatabase();
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        name += QLatin1Char('_') + QString::fromUtf8(QTest::currentDataTag());
    // Keeps the folder name valid: function "save" with tag "no name" gives "save_no_name".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR", QDir::tempPath())).filePath(name);
    QDir(dir).removeRecursively();
    // Qt's own driver: what is tested here is the dialog, not the encryption.
    prepareDatabase(databaseLocation(dir, QStringLiteral("QSQLITE")), {});
    return QSqlDatabase::database().isOpen();
}

// A failed statement and one without rows both return an empty list; only the warning tells them
// apart.
QStringList rows(const QString &statement)
{
    QStringList result;
    QSqlQuery query;
    if (!query.exec(statement)) {
        qWarning().noquote() << statement << query.lastError().text();
        return result;
    }
    while (query.next()) {
        QStringList values;
        // NULL is written out to differ from an empty string: 1, "admin", NULL gives
        // "1|admin|NULL".
        for (int i = 0; i < query.record().count(); ++i)
            values.append(query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
        result.append(values.join(QLatin1Char('|')));
    }
    return result;
}

bool exec(const QString &statement)
{
    QSqlQuery query;
    if (query.exec(statement))
        return true;
    qWarning().noquote() << statement << query.lastError().text();
    return false;
}

// QVERIFY2 leaves only this function: the test is marked as failed, but the caller runs on.
void click(FClientSettings &dialog, const char *name)
{
    auto *button = dialog.findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickRow(FClientSettings &dialog, const char *list, int row)
{
    auto *view = dialog.findChild<QListView *>(QLatin1String(list));
    QVERIFY2(view, list);
    // visualRect uses viewport coordinates, so the click goes to the viewport.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY2(rect.isValid(), "the row is not shown");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

void type(FClientSettings &dialog, const char *name, const QString &text)
{
    auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    // The selection makes the first key replace the old text. Empty text has no key to send, so
    // Delete clears the field.
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

// Labels are tried before line edits; an unknown name gives an empty string.
QString text(FClientSettings &dialog, const char *name)
{
    if (auto *label = dialog.findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *edit = dialog.findChild<QLineEdit *>(QLatin1String(name)))
        return edit->text();
    return QString();
}

bool visible(FClientSettings &dialog, const char *name)
{
    auto *widget = dialog.findChild<QWidget *>(QLatin1String(name));
    // False as well while the dialog itself is not shown.
    return widget && widget->isVisible();
}

QStringList listNames(FClientSettings &dialog, const char *list)
{
    QStringList names;
    auto *view = dialog.findChild<QListView *>(QLatin1String(list));
    // A missing list ends the loop at once and gives no names.
    for (int row = 0; view && row < view->model()->rowCount(); ++row)
        names.append(view->model()->index(row, 1).data().toString());
    return names;
}

} // namespace SettingsTest
