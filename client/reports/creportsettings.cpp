/*
 * Does all sorting of fields and adding up of sizes once, in the constructor; the accessors then
 * just read the results. Groups come first, because the pass over the fields uses m_groupments to
 * keep grouping fields out of the widths and out of both other maps.
 */
#include "creportsettings.h"

#include "creportchartsettings.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportparser.h"
#include "creporttablesettings.h"

CReportSettings::CReportSettings(CReportParser *parser)
    : m_charts(parser->chartsSettings())
    , m_tableSettings(parser->tableSettings())
{
    const QMap<int, CReportGroup *> groups = parser->groups();
    for (CReportGroup *group : groups) {
        m_groupments.insert(group->field()->index(), group->field());
        ++m_groupCount;
        // Two groups give a left offset of 2 * 20 + 10 = 50.
        m_reportOffset += 20;
    }
    m_reportOffset += 10;

    const QMap<int, CReportField *> fields = parser->fields();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        if (m_groupments.contains(it.key()))
            continue;
        CReportField *field = it.value();
        m_reportWidth += field->width();
        if (field->fieldType() == 0) {
            m_groupWidth += field->width();
            m_fields.insert(it.key(), field);
        } else {
            m_indicators.insert(it.key(), field);
        }
    }
    m_reportWidth += 1;
}

CReportSettings::~CReportSettings()
{
    qDeleteAll(m_charts);
    delete m_tableSettings;
}

bool CReportSettings::chartVisible(int chart) const
{
    return chart >= 0 && chart < m_charts.size() && m_charts.at(chart)->visible();
}

// Like chartSeries() and chartField(), this does not check the index: it must lie between 0 and
// chartsCount() - 1.
int CReportSettings::chartType(int chart) const
{
    return m_charts.at(chart)->type();
}

int CReportSettings::chartSeries(int chart) const
{
    return m_charts.at(chart)->series();
}

CReportField *CReportSettings::chartField(int chart) const
{
    return m_charts.at(chart)->field();
}
