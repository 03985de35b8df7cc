#pragma once
#include "cpeersectionstore.h"

// The timesheet's calculation on the test server: "calculateWorktime(params)"
// answers at once and then tells the clients that the results of that month
// changed ("update_any" with its "month" and "year" on
// "WorkAccountingResults"); the rows it keeps stay as they are.
class CPeerWorktime
{
public:
    static bool handles(const QByteArray &function);
    static CPeerSectionStore::Answer calculate(const QVariantMap &params, QList<CPeerSectionStore::Event> *events);
};
