#pragma once
#include <QString>

// The start-up question whether a database that cannot be opened is to be
// restored; true when the operator answers Ok.
bool askRestoreDatabase();

// Shows why the local database is missing, as a modal error message.
void showDatabaseProblem(const QString &text);
