#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QVariantMap>

// The print forms of the test server: "createReports(params)" for a request
// without a template whose filter names a "module" answers a print form
// document ("Passes": the agreement on portrait A4; "VORN": the month's
// timesheet in the asked form on landscape A4); "exportXlsx(params)" answers
// the timesheet document of a few persons and "exportXml(params)" an XML
// text of the same month.
class CPeerPrintforms
{
public:
    static bool handles(const QByteArray &function);
    // A print form request: no template and a module in the filter.
    static bool isFormRequest(const QVariantMap &request);
    static CPeerSectionStore::Answer form(const QVariantMap &filter);
    static CPeerSectionStore::Answer call(const QByteArray &function, const QVariantMap &params);

    // The persons of the demo timesheet and the document's texts.
    static QByteArray timesheet(const QVariantMap &filter);
    static QByteArray xml(const QVariantMap &filter);
};
