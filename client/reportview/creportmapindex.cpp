/*
 * Makes the blocks of a report and brings each into a usable state. Every factory method ends in
 * prepare, which gives the block its engine and position and then has it measure itself. Rows with
 * data take their cells before that step, because their size comes from the cells. The blocks are
 * returned as plain pointers for the caller to keep.
 */
#include "creportmapindex.h"

#include "creportchartindex.h"
#include "creportheaderindex.h"
#include "creportresultindex.h"
#include "creportrowindex.h"
#include "creporttitleindex.h"

CReportMapIndex::CReportMapIndex(IndexType type, int y)
    : m_y(y)
    , m_type(type)
{ }

CReportMapIndex::~CReportMapIndex() = default;

CReportMapIndex *CReportMapIndex::prepare(CReportMapIndex *block, CReportBackend *engine, int y)
{
    block->m_engine = engine;
    block->m_y = y;
    // Must come last: the init methods read m_engine for the settings and m_y for the position.
    block->init();
    return block;
}

CReportMapIndex *CReportMapIndex::createInstance(int type, CReportBackend *engine, int y, int level)
{
    CReportMapIndex *block = nullptr;
    switch (type) {
    case Title:
        block = new CReportTitleIndex(y);
        break;
    case Header:
        block = new CReportHeaderIndex(y);
        break;
    case GroupRow:
        block = CReportRowIndex::createGroupIndex(level);
        break;
    case RecordRow:
        block = CReportRowIndex::createRecordIndex(level);
        break;
    case Result:
        block = new CReportResultIndex(y);
        break;
    // Chart lands here too, because a chart needs its number, which only createChart takes.
    default:
        return nullptr;
    }
    return prepare(block, engine, y);
}

CReportMapIndex *CReportMapIndex::createTitle(CReportBackend *engine, int y)
{
    return createInstance(Title, engine, y, 0);
}

CReportMapIndex *CReportMapIndex::createHeader(CReportBackend *engine, int y)
{
    return createInstance(Header, engine, y, 0);
}

CReportMapIndex *CReportMapIndex::createResult(CReportBackend *engine, int y)
{
    return createInstance(Result, engine, y, 0);
}

CReportMapIndex *CReportMapIndex::createGroup(
    const QList<CReportDataItem *> &cells, CReportBackend *engine, int y, int level)
{
    CReportRowIndex *row = CReportRowIndex::createGroupIndex(level);
    // Before prepare, or init would measure an empty row.
    row->setData(cells);
    return prepare(row, engine, y);
}

CReportMapIndex *CReportMapIndex::createRecord(
    const QList<CReportDataItem *> &cells, CReportBackend *engine, int y, int level)
{
    CReportRowIndex *row = CReportRowIndex::createRecordIndex(level);
    row->setData(cells);
    return prepare(row, engine, y);
}

CReportMapIndex *CReportMapIndex::createChart(CReportBackend *engine, int chart, int y)
{
    CReportChartIndex *block = CReportChartIndex::createChartInstanse(engine, chart);
    // A null block has to be caught here, since prepare dereferences it at once.
    return block ? prepare(block, engine, y) : nullptr;
}
