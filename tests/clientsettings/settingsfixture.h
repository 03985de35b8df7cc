#pragma once
#include "testsupport.h"

#include <QString>
#include <QStringList>

class FClientSettings;
class QListView;
class QWidget;

// What the client settings tests share: a fresh local database made by the
// start-up steps (default account "admin" with id 1), and ways to drive the
// dialog as an operator would.
namespace SettingsTest {

// Prepares an empty database in a directory of the running test; false when
// it cannot be opened.
bool freshDatabase();
using TestSupport::closeDatabase;

// The rows of a query on the default connection, each as "v1|v2|..." with
// "NULL" for a NULL value.
QStringList rows(const QString &statement);
bool exec(const QString &statement);

// Clicks a button or a list row of the dialog, found by object name.
void click(FClientSettings &dialog, const char *name);
void clickRow(FClientSettings &dialog, const char *list, int row);
// Replaces the text of a line edit of the dialog.
void type(FClientSettings &dialog, const char *name, const QString &text);
QString text(FClientSettings &dialog, const char *name);
bool visible(FClientSettings &dialog, const char *name);
// The names shown by a list (column 1 of its model).
QStringList listNames(FClientSettings &dialog, const char *list);

} // namespace SettingsTest
