#include "creportbackend.h"

#include "creportdataitem.h"
#include "creportdatarecord.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportmapindex.h"
#include "creportparser.h"
#include "creportrecordset.h"
#include "creportresult.h"
#include "creportrowindex.h"
#include "creportsettings.h"
#include "creportuniqueindex.h"
#include "csortindex.h"
#include "reportviewlog.h"

#include <QElapsedTimer>

#include <cmath>

namespace {
bool isRow(const CReportMapIndex *block)
{
    return block->type() == CReportMapIndex::GroupRow || block->type() == CReportMapIndex::RecordRow;
}

QString firstCellText(const CReportDataRecord *node)
{
    const QList<CReportDataItem *> cells = node->items();
    return cells.isEmpty() ? QString() : cells.first()->text();
}

// The node's cell of a field as a real number; false when the node has no such cell.
bool cellValue(const CReportDataRecord *node, const CReportField *field, double *value)
{
    const CReportDataItem *cell = node->item(field->index());
    if (!cell)
        return false;
    *value = cell->value().toDouble();
    return true;
}

QList<CSortIndex> orderedNodes(const QList<CReportUniqueIndex *> &nodes, bool sorting)
{
    QList<CSortIndex> indexes;
    indexes.reserve(nodes.size());
    for (CReportUniqueIndex *node : nodes)
        indexes.append(CSortIndex(node));
    if (sorting)
        CSortIndex::sort(indexes);
    return indexes;
}
} // namespace

// Gives blocks their places one after another from the top and enters them
// in the block map and the band index.
class CReportBackend::Placement
{
public:
    explicit Placement(CReportBackend *engine)
        : m_engine(engine)
    {
        m_engine->m_map.clear();
        m_engine->m_pages.clear();
    }

    void place(CReportMapIndex *block)
    {
        block->setY(m_y);
        const int band = int(std::floor(m_y / 10000)) * 10000;
        if (band > m_lastBand) {
            m_engine->m_pages.insert(band, {});
            m_lastBand = band;
        }
        const int subBand = int(std::floor(m_y / 100)) * 100;
        if (subBand > m_lastSubBand) {
            m_engine->m_pages[m_lastBand].insert(subBand, m_y);
            m_lastSubBand = subBand;
        }
        m_engine->m_map.insert(m_y, block);
        m_y += block->height();
    }

    // The report height is where the last block ends.
    void finish()
    {
        m_engine->m_reportHeight = m_y;
        if (m_engine->m_settings)
            m_engine->m_settings->setReportHeight(m_y);
    }

private:
    CReportBackend *m_engine;
    double m_y = 0;
    int m_lastBand = -1;
    int m_lastSubBand = -1;
};

CReportBackend::CReportBackend(QObject *parent)
    : QObject(parent)
{
    m_pages.insert(0, { { 0, 0.0 } });
}

CReportBackend::~CReportBackend()
{
    qCDebug(lcReportView).noquote() << "CReportBackend::~CReportBackend()";
    clear();
}

void CReportBackend::setSource(const QByteArray &source)
{
    m_source = source;
}

void CReportBackend::started()
{
    if (m_source.isEmpty())
        return;
    {
        CReportParser parser(m_source);
        m_source.clear();
        m_fields = parser.fields();
        m_groups = parser.groups();
        m_recordSet = parser.recordSet();
        m_result = parser.result();
        m_caption = parser.caption();
        m_fixHeader = parser.fixHeader();
        m_limited = parser.limited();
        m_filter = parser.filter();
        m_settings = new CReportSettings(&parser);
    }
    if (!m_recordSet || !m_result) {
        // Nothing to walk: an empty report, and the page stops waiting.
        m_map.clear();
        emit error(tr("Error when generating the report"), tr("The report document cannot be read."));
        emit updated();
        return;
    }
    update();
    // The blocks are measured; the texts are not needed again.
    m_textCache.clear();
}

void CReportBackend::update()
{
    m_maxLevel = 0;
    m_map.clear();
    if (m_limited)
        emit error(tr("Error when generating the report"),
            tr("The amount of data in the report exceeds the allowed amount. To generate the report "
               "correctly, specify the values of the applied filters"));

    bool sorting = anyIndicatorSorted();
    prepareCharts();

    appendMapIndex(CReportMapIndex::createTitle(this, 0));
    m_headerIndex = CReportMapIndex::createHeader(this, 0);
    appendMapIndex(m_headerIndex);

    if (!m_groups.isEmpty()) {
        const CReportGroup *group = m_groups.first();
        if (group->field()->isSorted())
            sorting = true;
        QList<int> groupFields;
        const QList<CSortIndex> nodes = orderedNodes(group->uniqueIndexes(), sorting);
        for (const CSortIndex &index : nodes)
            walkGroup(index.node(), 0, &groupFields);
    } else {
        for (int i = 0; i < m_recordSet->count(); ++i)
            appendRecord(m_recordSet->record(i), 0, 0);
    }

    for (int chart = 0; chart < m_settings->chartsCount(); ++chart) {
        if (CReportMapIndex *block = CReportMapIndex::createChart(this, chart, 0))
            m_indexes.insert(1, block);
    }

    appendMapIndex(CReportMapIndex::createResult(this, 0));
    updateMapIndexes();
    emit updated();
}

bool CReportBackend::anyIndicatorSorted() const
{
    for (const CReportField *field : m_fields) {
        if (field->fieldType() == 1 && field->isSorted())
            return true;
    }
    return false;
}

void CReportBackend::prepareCharts()
{
    m_chartData.clear();
    m_chartFields.clear();
    const QList<CReportField *> indicators = m_settings->indicators().values();
    for (int chart = 0; chart < m_settings->chartsCount(); ++chart) {
        QList<CReportField *> fields;
        ChartSeries series;
        if (m_settings->chartVisible(chart)) {
            if (m_settings->chartSeries(chart) != 0) {
                fields = indicators;
                for (const CReportField *field : indicators)
                    series.insert(field->name(), {});
            } else if (CReportField *target = m_settings->chartField(chart)) {
                fields.append(target);
            }
        }
        m_chartFields.append(fields);
        m_chartData.append(series);
    }
}

void CReportBackend::collectChartData(const CReportUniqueIndex *node)
{
    for (int chart = 0; chart < m_chartFields.size(); ++chart) {
        const QList<CReportField *> &fields = m_chartFields.at(chart);
        if (fields.isEmpty())
            continue;
        ChartSeries &data = m_chartData[chart];
        const QString label = firstCellText(node);
        double value = 0;
        if (m_settings->chartSeries(chart) != 0) {
            for (const CReportField *field : fields) {
                if (cellValue(node, field, &value))
                    data[field->name()].insert(label, value);
            }
            continue;
        }
        const CReportField *target = fields.first();
        QMap<QString, double> &series = data[label];
        const QList<CReportUniqueIndex *> children = node->children();
        if (children.isEmpty()) {
            if (cellValue(node, target, &value))
                series.insert(label, value);
            continue;
        }
        for (const CReportUniqueIndex *child : children) {
            if (cellValue(child, target, &value))
                series.insert(firstCellText(child), value);
        }
    }
}

void CReportBackend::walkGroup(CReportUniqueIndex *node, int level, QList<int> *groupFields)
{
    if (level == 0)
        collectChartData(node);
    appendMapIndex(CReportMapIndex::createGroup(node->items(), this, 0, level));

    const int groupField = node->group()->field()->index();
    if (!groupFields->contains(groupField))
        groupFields->append(groupField);

    if (level < m_groups.size() - 1) {
        const QList<CReportUniqueIndex *> children = node->children();
        if (level + 1 > m_maxLevel && !children.isEmpty())
            m_maxLevel = level + 1;
        const CReportGroup *next = m_groups.value(level + 1, nullptr);
        const bool sorting = anyIndicatorSorted() || (next && next->field()->isSorted());
        const QList<CSortIndex> nodes = orderedNodes(children, sorting);
        for (const CSortIndex &index : nodes)
            walkGroup(index.node(), level + 1, groupFields);
        return;
    }

    const QList<int> records = node->records();
    if (level + 1 > m_maxLevel && !records.isEmpty())
        m_maxLevel = level + 1;
    for (int number : records)
        appendRecord(m_recordSet->record(number), level + 1, groupFields->size());
}

void CReportBackend::appendRecord(const CReportDataRecord *record, int level, int groupColumns)
{
    if (!record)
        return;
    appendMapIndex(CReportMapIndex::createRecord(record->items().mid(groupColumns), this, 0, level));
}

void CReportBackend::appendMapIndex(CReportMapIndex *block)
{
    if (block)
        m_indexes.append(block);
}

void CReportBackend::updateMapIndexes()
{
    QElapsedTimer timer;
    timer.start();
    Placement placement(this);
    int collapsedLevel = -1;
    for (CReportMapIndex *block : qAsConst(m_indexes)) {
        if (isRow(block)) {
            auto *row = static_cast<CReportRowIndex *>(block);
            const int level = row->level();
            if (collapsedLevel >= 0 && collapsedLevel < level)
                continue;
            if (collapsedLevel >= level)
                collapsedLevel = -1;
            if (row->isGroup() && m_collapsed.contains(row))
                collapsedLevel = level;
        }
        placement.place(block);
    }
    placement.finish();
    qCDebug(lcReportView).noquote().nospace()
        << "void CReportBackend::updateMapIndexes() " << timer.elapsed() << " msec.";
}

void CReportBackend::viewLevel(int level)
{
    Placement placement(this);
    for (CReportMapIndex *block : qAsConst(m_indexes)) {
        if (isRow(block)) {
            auto *row = static_cast<CReportRowIndex *>(block);
            if (row->level() > level)
                continue;
            const bool collapse = row->level() == level;
            if (collapse)
                m_collapsed.insert(row);
            else
                m_collapsed.remove(row);
            row->setCollapsed(collapse);
        }
        placement.place(block);
    }
    placement.finish();
    emit geometryChanged();
}

void CReportBackend::viewAll()
{
    for (CReportMapIndex *block : qAsConst(m_indexes)) {
        if (isRow(block))
            static_cast<CReportRowIndex *>(block)->setCollapsed(false);
    }
    m_collapsed.clear();
    relayout();
}

void CReportBackend::collapsed(CReportRowIndex *row)
{
    if (!row)
        return;
    m_collapsed.insert(row);
    relayout();
}

void CReportBackend::expanded(CReportRowIndex *row)
{
    if (!row)
        return;
    m_collapsed.remove(row);
    relayout();
}

void CReportBackend::relayout()
{
    updateMapIndexes();
    emit geometryChanged();
}

QMap<QString, int> CReportBackend::chartTypes() const
{
    QMap<QString, int> types;
    for (const CReportField *field : m_fields)
        types.insert(field->name(), field->valueType());
    return types;
}

CReportBackend::ChartSeries CReportBackend::chartData(int chart) const
{
    return m_chartData.value(chart);
}

void CReportBackend::finished()
{
    qCDebug(lcReportView).noquote() << "void CReportBackend::finished()";
    clear();
    deleteLater();
}

void CReportBackend::clear()
{
    qCDebug(lcReportView).noquote() << "void CReportBackend::clear()";
    m_map.clear();
    m_pages.clear();
    m_collapsed.clear();
    m_headerIndex = nullptr;
    qDeleteAll(m_indexes);
    m_indexes.clear();
    delete m_settings;
    m_settings = nullptr;
    qDeleteAll(m_groups);
    m_groups.clear();
    delete m_recordSet;
    m_recordSet = nullptr;
    delete m_result;
    m_result = nullptr;
    qDeleteAll(m_fields);
    m_fields.clear();
    m_chartFields.clear();
}
