#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QHash>
#include <QVariantMap>

// The report module of the test server: "createReports(params)" answers a
// generated report document in one cell (template 3: 10,000 rows in three
// group levels; any other template 1,000 rows in two), the same document
// for the same template every time (print form requests and the exports go
// to CPeerPrintforms); "setFavourite(params)" writes the
// "favourite" value of the named record of its section and answers true.
class CPeerReports
{
public:
    static bool handles(const QByteArray &function);
    CPeerSectionStore::Answer call(
        const QByteArray &function, const QVariantMap &params, CPeerSectionStore &store);

private:
    QByteArray document(int templateId);

    QHash<int, QByteArray> documents;
};
