/*
 * Requests reports and exports from a server and keeps the text that comes back. The public
 * methods supply a filter and, for reports, readable descriptions; sendReport() or sendExport()
 * wraps them into one request, and the answer arrives later in a static callback. There accepted()
 * finds the report object again, rejects replies that do not belong to it and shows errors; the
 * text is then stored and a signal emitted. Report text passes through translateMarkers() first,
 * export text is stored as received.
 */
#include "creport.h"

#include "cabstractdataprovider.h"
#include "cconverter.h"
#include "recordreply.h"
#include "recordshub.h"
#include "reportslog.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringRef>

#include <algorithm>

namespace {

// Has to equal the context written in the QT_TRANSLATE_NOOP entries, otherwise translate() finds
// nothing and returns the English key.
const char trContext[] = "CReport";
const QString dateFormat = QStringLiteral("dd.MM.yyyy");
// Dots separate the time parts too, so 14:07:09 is written 14.07.09.
const QString timeFormat = QStringLiteral("dd.MM.yyyy hh.mm.ss");

struct Marker
{
    const char *marker;
    // Shown as it stands when no translation is installed; it may differ from the marker's inner
    // text, as "[false]" has "False".
    const char *key; // translated in the context "CReport"
};

// The server's event phrases, in the order they are applied.
const Marker markerTable[] = {
    { "[Exit]", QT_TRANSLATE_NOOP("CReport", "Exit") },
    { "[Entry]", QT_TRANSLATE_NOOP("CReport", "Entry") },
    { "[Normal passage]", QT_TRANSLATE_NOOP("CReport", "Normal passage") },
    { "[Regime violation]", QT_TRANSLATE_NOOP("CReport", "Regime violation") },
    { "[Unknown key]", QT_TRANSLATE_NOOP("CReport", "Unknown key") },
    { "[Operator opening]", QT_TRANSLATE_NOOP("CReport", "Operator opening") },
    { "[Exit button opening]", QT_TRANSLATE_NOOP("CReport", "Exit button opening") },
    { "[Door is left open]", QT_TRANSLATE_NOOP("CReport", "Door is left open") },
    { "[Door cracked]", QT_TRANSLATE_NOOP("CReport", "Door cracked") },
    { "[Door blocked]", QT_TRANSLATE_NOOP("CReport", "Door blocked") },
    { "[Antipassback]", QT_TRANSLATE_NOOP("CReport", "Antipassback") },
    { "[Script work]", QT_TRANSLATE_NOOP("CReport", "Script work") },
    { "[Pass in block mode]", QT_TRANSLATE_NOOP("CReport", "Pass in block mode") },
    { "[Replacing the device]", QT_TRANSLATE_NOOP("CReport", "Replacing the device") },
    { "[Opening the device]", QT_TRANSLATE_NOOP("CReport", "Opening the device") },
    { "[Pass without confirmation of rights]", QT_TRANSLATE_NOOP("CReport", "Pass without confirmation of rights") },
    { "[Pass an archive employee]", QT_TRANSLATE_NOOP("CReport", "Pass an archive employee") },
    { "[The normal mode is set]", QT_TRANSLATE_NOOP("CReport", "The normal mode is set") },
    { "[The block mode is set]", QT_TRANSLATE_NOOP("CReport", "The block mode is set") },
    { "[The open mode is set]", QT_TRANSLATE_NOOP("CReport", "The open mode is set") },
    { "[Passing an outsider]", QT_TRANSLATE_NOOP("CReport", "Passing an outsider") },
    { "[Authorization without passage]", QT_TRANSLATE_NOOP("CReport", "Authorization without passage") },
    { "[Deny to enter by area owner]", QT_TRANSLATE_NOOP("CReport", "Deny to enter by area owner") },
    { "[Attempt to enter a locked door]", QT_TRANSLATE_NOOP("CReport", "Attempt to enter a locked door") },
    { "[Malfunction detected]", QT_TRANSLATE_NOOP("CReport", "Malfunction detected") },
    { "[Malfunction fixed]", QT_TRANSLATE_NOOP("CReport", "Malfunction fixed") },
    { "[Fire alarm]", QT_TRANSLATE_NOOP("CReport", "Fire alarm") },
    { "[Sabotage]", QT_TRANSLATE_NOOP("CReport", "Sabotage") },
    { "[Device online]", QT_TRANSLATE_NOOP("CReport", "Device online") },
    { "[Device offline]", QT_TRANSLATE_NOOP("CReport", "Device offline") },
    { "[Late]", QT_TRANSLATE_NOOP("CReport", "Late") },
    { "[Delay]", QT_TRANSLATE_NOOP("CReport", "Delay") },
    { "[Arrival]", QT_TRANSLATE_NOOP("CReport", "Arrival") },
    { "[Departure]", QT_TRANSLATE_NOOP("CReport", "Departure") },
    { "[Holiday]", QT_TRANSLATE_NOOP("CReport", "Holiday") },
    { "[Remote work]", QT_TRANSLATE_NOOP("CReport", "Remote work") },
    { "[Work]", QT_TRANSLATE_NOOP("CReport", "Work") },
    { "[Absence]", QT_TRANSLATE_NOOP("CReport", "Absence") },
    { "[H]", QT_TRANSLATE_NOOP("CReport", "H") },
    { "[W]", QT_TRANSLATE_NOOP("CReport", "W") },
    { "[A]", QT_TRANSLATE_NOOP("CReport", "A") },
    { "[Return to the previous controlled zone]", QT_TRANSLATE_NOOP("CReport", "Return to the previous controlled zone") },
    { "[Re-pass]", QT_TRANSLATE_NOOP("CReport", "Re-pass") },
    { "[Allowed re-pass]", QT_TRANSLATE_NOOP("CReport", "Allowed re-pass") },
    { "[Detection in the zone without passage]", QT_TRANSLATE_NOOP("CReport", "Detection in the zone without passage") },
    { "[false]", QT_TRANSLATE_NOOP("CReport", "False") },
    { "[true]", QT_TRANSLATE_NOOP("CReport", "True") },
    { "[Pass in the car]", QT_TRANSLATE_NOOP("CReport", "Pass in the car") },
    { "[Access permitted]", QT_TRANSLATE_NOOP("CReport", "Access permitted") },
    { "[Pass not completed]", QT_TRANSLATE_NOOP("CReport", "Pass not completed") },
    { "[Lock open]", QT_TRANSLATE_NOOP("CReport", "Lock open") },
    { "[Lock closed]", QT_TRANSLATE_NOOP("CReport", "Lock closed") },
    { "[Door open]", QT_TRANSLATE_NOOP("CReport", "Door open") },
    { "[Door closed]", QT_TRANSLATE_NOOP("CReport", "Door closed") },
    { "[Device cracked canceling]", QT_TRANSLATE_NOOP("CReport", "Device cracked canceling") },
    { "[Fire alarm canceling]", QT_TRANSLATE_NOOP("CReport", "Fire alarm canceling") },
    { "[Sabotage canceling]", QT_TRANSLATE_NOOP("CReport", "Sabotage canceling") },
    { "[Operator opening refused]", QT_TRANSLATE_NOOP("CReport", "Operator opening refused") },
    { "[Exit button opening refused]", QT_TRANSLATE_NOOP("CReport", "Exit button opening refused") },
};

// The marker texts, kept for the life of the program so the lookup can hold
// references into them.
const QStringList &markerTexts()
{
    // Built once, on first use, in table order: translateMarkers() pairs entry i here with
    // markerTable[i].
    static const QStringList texts = [] {
        QStringList list;
        for (const Marker &marker : markerTable)
            list.append(QString::fromLatin1(marker.marker));
        return list;
    }();
    return texts;
}

QVariant listOf(const QVariantMap &map)
{
    return CConverter::array(TParams { map });
}

} // namespace

CReport::CReport(QObject *parent)
    : CReport(parent, 0, 0)
{ }

CReport::CReport(QObject *parent, int id, int server)
    : CObjectItem(parent, QStringLiteral("Reports"), id, server)
{ }

QStringList CReport::markers()
{
    return markerTexts();
}

// Replaces known markers in one pass from left to right. Text is copied from the source and never
// rescanned, so a translation containing brackets is not translated again. In "a [x] [Exit]" the
// search finds "[x]" unknown, moves on by one character, then matches positions 6 to 11 and
// continues at 12.
QString CReport::translateMarkers(const QString &text)
{
    const QStringList &texts = markerTexts();
    // Marker → translation, and the longest marker: a '[' whose ']' is further
    // away opens none.
    QHash<QStringRef, QString> translations;
    int longest = 0;
    for (int i = 0; i < texts.size(); ++i) {
        // Translations are looked up on each call, so a language switched at run time applies to
        // the next report.
        translations.insert(QStringRef(&texts.at(i)), QCoreApplication::translate(trContext, markerTable[i].key));
        longest = std::max(longest, int(texts.at(i).size()));
    }

    QString result;
    int copied = 0;
    int from = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        // With no ']' left, no later '[' can be closed either, so the search ends.
        if (close < 0)
            break;
        const auto found = close - open + 1 <= longest ? translations.constFind(text.midRef(open, close - open + 1))
                                                        : translations.constEnd();
        if (found == translations.constEnd()) {
            // Another '[' before this ']' may still open a marker.
            from = open + 1;
            continue;
        }
        if (result.isEmpty())
            result.reserve(text.size());
        // Carries over the untouched text between the previous marker and this one, including
        // brackets that matched nothing.
        result.append(text.midRef(copied, open - copied));
        result.append(found.value());
        copied = close + 1;
        from = copied;
    }
    // A replacement always moves copied past a ']', so 0 means none was made and the source is
    // returned unchanged.
    if (copied == 0)
        return text;
    result.append(text.midRef(copied));
    return result;
}

// Asks for a report on one day. The maps are taken by value, so adding "day" leaves the caller's
// maps alone, though it overrides a "day" the caller put in.
void CReport::createReport(const QDate &day, QVariantMap params, QVariantMap descriptions)
{
    // A report with no server yet adopts the first one and keeps it, so the later check in
    // accepted() compares the reply against the same server.
    if (server() == 0)
        setServerId(RecordsHub::firstServer());
    // Still 0 means there is no server to ask; nothing is sent and no signal follows.
    if (server() == 0)
        return;
    params.insert(QStringLiteral("day"), day);
    descriptions.insert(QStringLiteral("day"), day.toString(dateFormat));
    sendReport(id(), params, descriptions);
}

void CReport::createReport(const QDateTime &start, const QDateTime &end, QVariantMap params, QVariantMap descriptions)
{
    // The filter carries the date-times as values, the descriptions as formatted text for the same
    // keys.
    params.insert(QStringLiteral("start"), start);
    params.insert(QStringLiteral("end"), end);
    descriptions.insert(QStringLiteral("start"), start.toString(timeFormat));
    descriptions.insert(QStringLiteral("end"), end.toString(timeFormat));
    sendReport(id(), params, descriptions);
}

void CReport::createReportInMoment(const QDateTime &moment, QVariantMap params, QVariantMap descriptions)
{
    params.insert(QStringLiteral("moment"), moment);
    descriptions.insert(QStringLiteral("moment"), moment.toString(timeFormat));
    sendReport(id(), params, descriptions);
}

void CReport::createReport(const QVariantMap &params)
{
    // Sends id 0 instead of this object's id, and the raw parameters serve as descriptions too,
    // without formatted dates.
    sendReport(0, params, params);
}

void CReport::exportReport(const QVariantMap &params)
{
    sendExport(QStringLiteral("exportXml(params)"), &CReport::xmlReply, params);
}

void CReport::exportXlsx(const QVariantMap &params)
{
    sendExport(QStringLiteral("exportXlsx(params)"), &CReport::xlsxReply, params);
}

void CReport::sendReport(int id, const QVariantMap &filter, const QVariantMap &descriptions)
{
    const QVariantMap request {
        { QStringLiteral("id"), id },
        { QStringLiteral("filter"), filter },
        { QStringLiteral("description"), descriptions },
    };
    qCDebug(lcReports) << "CReport::createReport" << id << "server" << server();
    // The callback is static, so the reply does not reach this object directly; the provider
    // handed to createReply() leads to it.
    executeIndependently(QStringLiteral("createReports(params)"), { { QStringLiteral("params"), listOf(request) } },
        &CReport::createReply, server());
}

void CReport::sendExport(const QString &function, CRpc::Callback callback, const QVariantMap &params)
{
    // Exports send the filter alone, with no id or description.
    const QVariantMap request { { QStringLiteral("filter"), params } };
    executeIndependently(function, { { QStringLiteral("params"), listOf(request) } }, callback, server());
}

// Shared gate of the three callbacks: returns the report the reply is for, with text filled, or
// null when the callback has nothing to store. On null, text is left untouched.
CReport *CReport::accepted(
    CRpcProvider *provider, int server, bool success, const QByteArray &data, Kind kind, QString *text)
{
    auto *report = dynamic_cast<CReport *>(provider);
    // The server check precedes the failure check, so an error from a server this report no longer
    // uses is dropped without a message.
    if (!report || server != report->server())
        return nullptr;
    if (!success) {
        // Indexed by kind, so the titles have to stay in the order of the Kind values.
        static const char *const titles[] = {
            QT_TRANSLATE_NOOP("CReport", "Create report error"),
            QT_TRANSLATE_NOOP("CReport", "Export report error"),
            QT_TRANSLATE_NOOP("CReport", "Export xlsx error"),
        };
        if (g_DATAPROVIDER)
            g_DATAPROVIDER->showMessage(
                CMessageWidget::Error, QCoreApplication::translate(trContext, titles[kind]), replyText(data));
        return nullptr;
    }
    const TRows rows = CConverter::parseData(data);
    // The text is the first cell of the first row. An answer without one ends here, leaving the
    // earlier text in place and emitting nothing.
    if (rows.isEmpty() || rows.first().isEmpty())
        return nullptr;
    *text = rows.first().first().toString();
    return report;
}

void CReport::createReply(CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    QString text;
    CReport *report = accepted(provider, server, success, data, Report, &text);
    if (!report)
        return;
    // Stored even when empty, which clears the previous report, but ready() is emitted only when
    // there is text to show.
    report->reportText = translateMarkers(text);
    if (!report->reportText.isEmpty())
        emit report->ready();
}

void CReport::xmlReply(CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    storeExport(provider, server, success, data, XmlExport);
}

void CReport::xlsxReply(CRpcProvider *provider, int server, bool success, const QByteArray &, const QByteArray &data)
{
    storeExport(provider, server, success, data, XlsxExport);
}

// The two export callbacks differ just in kind, which selects the error title, the field and the
// signal.
void CReport::storeExport(CRpcProvider *provider, int server, bool success, const QByteArray &data, Kind kind)
{
    QString text;
    CReport *report = accepted(provider, server, success, data, kind, &text);
    if (!report)
        return;
    // An export is announced even when its text is empty.
    if (kind == XmlExport) {
        report->xmlText = text;
        emit report->exported();
    } else {
        report->xlsxText = text;
        emit report->xlsxReady();
    }
}
