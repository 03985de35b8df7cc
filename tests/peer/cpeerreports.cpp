/*
 * Answers report, favourite and print form calls of the test server. call() needs exactly one
 * parameter map; it passes exports and print form requests to CPeerPrintforms, generates or reuses
 * a report document, and otherwise takes the call as setFavourite, so handles() has to be asked
 * first. Reports stay in memory by template id, while favourites are written to the section store.
 */
#include "cpeerreports.h"
#include "cpeerprintforms.h"

#include "reportfixture.h"

namespace {

const QByteArray createFunction = "createReports(params)";
const QByteArray favouriteFunction = "setFavourite(params)";
const int badParams = 3;

} // namespace

bool CPeerReports::handles(const QByteArray &function)
{
    return function == createFunction || function == favouriteFunction || CPeerPrintforms::handles(function);
}

QByteArray CPeerReports::document(int templateId)
{
    auto found = documents.constFind(templateId);
    if (found != documents.constEnd())
        return found.value();
    ReportFixtureOptions options;
    options.rows = templateId == 3 ? 10000 : 1000;
    options.levels = templateId == 3 ? 3 : 2;
    // The id as seed gives templates of the same size, such as 1 and 2, seeds of their own.
    options.seed = quint32(templateId);
    return documents.insert(templateId, ReportFixture::document(options)).value();
}

CPeerSectionStore::Answer CPeerReports::call(
    const QByteArray &function, const QVariantMap &params, CPeerSectionStore &store)
{
    const TParams maps = CPeerSectionStore::paramsList(params.value("params").toByteArray());
    if (maps.size() != 1)
        return CPeerSectionStore::error(badParams, "Bad parameters");
    const QVariantMap request = maps.first();
    if (CPeerPrintforms::handles(function))
        return CPeerPrintforms::call(function, params);
    // Form requests come under the same function name as reports, so they have to be sorted out
    // before the next branch.
    if (function == createFunction && CPeerPrintforms::isFormRequest(request))
        return CPeerPrintforms::form(request.value("filter").toMap());
    if (function == createFunction) {
        const QString text = QString::fromUtf8(document(request.value("id").toInt()));
        return CPeerSectionStore::reply("report", CPeerSectionStore::table({ { text } }));
    }
    const QString sectionName = request.value("section").toString();
    const int id = request.value("item").toInt();
    // This is a local copy: the change reaches the store only through setSection() below, once a
    // record was found.
    CPeerSectionStore::Section section = store.section(sectionName);
    bool found = false;
    for (QVariantMap &row : section.rows) {
        if (row.value("id").toInt() == id) {
            row.insert("favourite", request.value("value").toBool());
            found = true;
        }
    }
    if (!found)
        return CPeerSectionStore::error(badParams, "Unknown record");
    store.setSection(sectionName, section);
    return CPeerSectionStore::reply("result", CPeerSectionStore::table({ { true } }));
}
