#include "creportparser.h"

#include "creportchartsettings.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportrecordset.h"
#include "creportresult.h"
#include "creporttablesettings.h"
#include "reportjson.h"
#include "reportslog.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>

namespace {
void logStage(const char *label, QElapsedTimer &timer)
{
    qCDebug(lcReports).noquote().nospace() << label << timer.restart();
}
} // namespace

CReportParser::CReportParser(const QByteArray &source)
{
    QElapsedTimer timer;
    timer.start();

    const int end = source.indexOf('\0');
    const QString text = QString::fromUtf8(source.constData(), end < 0 ? source.size() : end);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return;
    m_root = document.object();
    logStage("Read json: ", timer);

    createFields();
    logStage("Create fields: ", timer);
    createGroups();
    logStage("Create groups: ", timer);
    createResults();
    logStage("Create result: ", timer);
    createRecordSet();
    logStage("Create recordset: ", timer);

    m_caption = ReportJson::toString(m_root.value(QLatin1String("caption")));
    m_fixHeader = ReportJson::toBool(m_root.value(QLatin1String("fixHeader")), false);
    m_limited = ReportJson::toBool(m_root.value(QLatin1String("limited")), false);

    createSettings();
    logStage("Create settings: ", timer);
    createFilter();
    logStage("Create filter: ", timer);
}

void CReportParser::createFields()
{
    m_fields.clear();
    for (const QString &section : {QStringLiteral("fields"), QStringLiteral("indicators")}) {
        const int count = ReportJson::toArray(m_root.value(section)).size();
        for (int i = 0; i < count; ++i) {
            CReportField *field = CReportField::fromJson(i, section, &m_root);
            // A later field with the same number takes the earlier one's place.
            delete m_fields.value(field->index(), nullptr);
            m_fields.insert(field->index(), field);
        }
    }
}

void CReportParser::createGroups()
{
    m_groups.clear();
    const QJsonArray groups = ReportJson::toArray(m_root.value(QLatin1String("groups")));
    for (const QJsonValue &element : groups) {
        CReportGroup *group = CReportGroup::fromJson(ReportJson::toObject(element), m_fields);
        if (!group)
            continue;
        delete m_groups.value(group->index(), nullptr);
        m_groups.insert(group->index(), group);
    }
}

void CReportParser::createResults()
{
    QJsonArray results = ReportJson::toArray(m_root.value(QLatin1String("results")));
    m_result = CReportResult::fromJson(&results, &m_fields, &m_groups);
}

void CReportParser::createRecordSet()
{
    QJsonArray values = ReportJson::toArray(m_root.value(QLatin1String("values")));
    m_recordSet = CReportRecordSet::fromJson(&values, &m_fields, &m_groups, m_result);
}

void CReportParser::createSettings()
{
    QJsonArray charts = ReportJson::toArray(m_root.value(QLatin1String("charts")));
    m_chartsSettings = CReportChartSettings::fromJson(&charts, m_fields);
    QJsonObject table = ReportJson::toObject(m_root.value(QLatin1String("table")));
    m_tableSettings = CReportTableSettings::fromJson(&table);
}

void CReportParser::createFilter()
{
    m_filter = ReportJson::toObject(m_root.value(QLatin1String("filter")));
}
