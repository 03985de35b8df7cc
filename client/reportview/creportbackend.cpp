/*
 * Turns a report document into a vertical run of blocks and sends that run to the screen, a
 * printer, a PDF or a workbook. started() parses the source and takes over the parsed objects,
 * then update() walks them into m_indexes, the full list of blocks. Placement derives m_map and
 * m_pages from that list, leaving out rows hidden by a collapse, and has to run again after each
 * change of what is shown. Printing and export read m_map, so they put out the rows as currently
 * laid out. A stop request is checked between the steps and ends in clear().
 */
#include "creportbackend.h"

#include "filepicker.h"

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
#include "xlsxworkbook.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <QElapsedTimer>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {
// Guards the casts to CReportRowIndex below: a block type may be added here only if its class
// derives from CReportRowIndex.
bool isRow(const CReportMapIndex *block)
{
    return block->type() == CReportMapIndex::GroupRow || block->type() == CReportMapIndex::RecordRow;
}

// The text serves as the label of a node in the chart data; a node without cells gets an empty
// label.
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

// Without sorting the nodes keep the order they came in; the wrapping in CSortIndex is done either
// way so that callers have one loop for both cases.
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
    // Starting a placement empties the map and the band index at once, so each one has to place
    // all visible blocks again and end with finish().
    explicit Placement(CReportBackend *engine)
        : m_engine(engine)
    {
        m_engine->m_map.clear();
        m_engine->m_pages.clear();
    }

    void place(CReportMapIndex *block)
    {
        // The block learns its top before it enters the map, whose key is the same value;
        // iterating the map therefore goes down the report.
        block->setY(m_y);
        const int band = int(std::floor(m_y / 10000)) * 10000;
        if (band > m_lastBand) {
            m_engine->m_pages.insert(band, {});
            m_lastBand = band;
        }
        // Only the first block that begins in a band is entered. A block at 12340 makes band 10000
        // and sub-band 12300 with the value 12340; the next one at 12370 falls into the same
        // sub-band and adds nothing.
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
    // Before the first layout the index already has one entry, band 0 with its top at 0.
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
    // With no source nothing is emitted. The source is emptied further down, so another call does
    // nothing until setSource() is called again.
    if (m_source.isEmpty())
        return;
    m_stage = Stage::Parsing;
    {
        CReportParser parser(m_source, [this] { return m_stopped.load(); });
        // The text is let go as soon as the parser has been constructed, so this object does not
        // hold it through the walk.
        m_source.clear();
        m_source.squeeze();
        // This return comes before any parsed object is taken over, so the members stay as they
        // were for finishStopped() to clear.
        if (parser.wasStopped()) {
            finishStopped();
            return;
        }
        m_fields = parser.fields();
        m_groups = parser.groups();
        m_recordSet = parser.recordSet();
        m_result = parser.result();
        m_caption = parser.caption();
        m_fixHeader = parser.fixHeader();
        m_limited = parser.limited();
        m_filter = parser.filter();
        // The settings are built from the parser itself, so this must happen inside the block,
        // while the parser still exists.
        m_settings = new CReportSettings(&parser);
    }
    // A stop can also arrive after the parser has ended; the objects taken over above are then
    // released by finishStopped().
    if (m_stopped) {
        finishStopped();
        return;
    }
    if (!m_recordSet || !m_result) {
        // Nothing to walk: an empty report, and the page stops waiting.
        m_map.clear();
        emit error(tr("Error when generating the report"), tr("The report document cannot be read."));
        emit updated();
        return;
    }
    update();
    // update() returns early on a stop and leaves a partial list of blocks behind, which is
    // removed here.
    if (m_stopped) {
        finishStopped();
        return;
    }
    // The blocks are measured; the texts are not needed again.
    m_textCache.clear();
    m_stage = Stage::Done;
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
    // The chart lists must be ready before the walk, because walkGroup() fills them as it passes
    // the top-level groups.
    prepareCharts();
    m_stage = Stage::Walking;

    appendMapIndex(CReportMapIndex::createTitle(this, 0));
    // The header is kept by pointer as well as in the list, since printPages() repeats it on later
    // pages when the header is fixed.
    m_headerIndex = CReportMapIndex::createHeader(this, 0);
    appendMapIndex(m_headerIndex);

    if (!m_groups.isEmpty()) {
        const CReportGroup *group = m_groups.first();
        if (group->field()->isSorted())
            sorting = true;
        // One list is shared by the whole walk; its size tells how many leading cells a record row
        // leaves out.
        QList<int> groupFields;
        const QList<CSortIndex> nodes = orderedNodes(group->uniqueIndexes(), sorting);
        for (const CSortIndex &index : nodes) {
            if (m_stopped)
                break;
            walkGroup(index.node(), 0, &groupFields);
        }
    } else {
        // Without groups the records are the top level: they get level 0 and keep all their cells.
        for (int i = 0; i < m_recordSet->count() && !m_stopped; ++i)
            appendRecord(m_recordSet->record(i), 0, 0);
    }

    // Charts are created after the walk, when their data is complete, but inserted near the top.
    // Each goes in at position 1 and pushes the earlier ones down, so chart 1 stands above chart
    // 0.
    for (int chart = 0; chart < m_settings->chartsCount(); ++chart) {
        if (CReportMapIndex *block = CReportMapIndex::createChart(this, chart, 0))
            m_indexes.insert(1, block);
    }

    // A stopped walk gets no result block, no layout and no updated().
    if (m_stopped)
        return;
    appendMapIndex(CReportMapIndex::createResult(this, 0));
    updateMapIndexes();
    emit updated();
}

void CReportBackend::finishStopped()
{
    // A stopped build shows nothing: what it made goes at once, not when the thread ends.
    qCDebug(lcReportView).noquote() << "The build was stopped.";
    // clear() does not touch the text cache, so it is emptied separately.
    clear();
    m_textCache.clear();
    m_stage = Stage::Done;
}

bool CReportBackend::anyIndicatorSorted() const
{
    for (const CReportField *field : m_fields) {
        if (field->fieldType() == 1 && field->isSorted())
            return true;
    }
    return false;
}

// Keeps m_chartFields, m_chartData and m_chartGroupValues parallel, with one entry per chart even
// for a hidden one, so that the chart number is the index into all three. An empty field list
// tells collectChartData() to skip the chart.
void CReportBackend::prepareCharts()
{
    m_chartData.clear();
    m_chartGroupValues.clear();
    m_chartFields.clear();
    const QList<CReportField *> indicators = m_settings->indicators().values();
    for (int chart = 0; chart < m_settings->chartsCount(); ++chart) {
        QList<CReportField *> fields;
        ChartSeries series;
        if (m_settings->chartVisible(chart)) {
            if (m_settings->chartSeries(chart) != 0) {
                fields = indicators;
                // Every indicator gets its series in advance, so it is present in the data even if
                // no group has a value for it.
                for (const CReportField *field : indicators)
                    series.insert(field->name(), {});
            } else if (CReportField *target = m_settings->chartField(chart)) {
                fields.append(target);
            }
        }
        m_chartFields.append(fields);
        m_chartData.append(series);
        m_chartGroupValues.append(QMap<QString, double>());
    }
}

// Called once for each top-level group. Values are stored by label, so of two groups with the same
// first cell text the later one replaces the earlier one's values.
void CReportBackend::collectChartData(const CReportUniqueIndex *node)
{
    for (int chart = 0; chart < m_chartFields.size(); ++chart) {
        const QList<CReportField *> &fields = m_chartFields.at(chart);
        if (fields.isEmpty())
            continue;
        ChartSeries &data = m_chartData[chart];
        const QString label = firstCellText(node);
        double value = 0;
        // Here the indicators are the series and the groups the categories: group A with Sum 10
        // and Count 2 gives data[Sum][A] = 10 and data[Count][A] = 2.
        if (m_settings->chartSeries(chart) != 0) {
            for (const CReportField *field : fields) {
                if (cellValue(node, field, &value))
                    data[field->name()].insert(label, value);
            }
            continue;
        }
        const CReportField *target = fields.first();
        // Here the group is the series and its children are the categories. The lookup creates the
        // series, so a group without any value still appears, with an empty one.
        QMap<QString, double> &series = data[label];
        // The group's own value, for the charts that show one share per group.
        if (cellValue(node, target, &value))
            m_chartGroupValues[chart].insert(label, value);
        const QList<CReportUniqueIndex *> children = node->children();
        // A group without child groups becomes the single category of its own series.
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

// Appends the group's row first and then what lies below it, so the list has each parent directly
// before its descendants; updateMapIndexes() relies on that order to hide them.
void CReportBackend::walkGroup(CReportUniqueIndex *node, int level, QList<int> *groupFields)
{
    if (level == 0)
        collectChartData(node);
    appendMapIndex(CReportMapIndex::createGroup(node->items(), this, 0, level));

    const int groupField = node->group()->field()->index();
    // Each grouping field is counted once, however many nodes share it. On the way down to a
    // record the list has collected the fields of all groups above it.
    if (!groupFields->contains(groupField))
        groupFields->append(groupField);

    // Above the last grouping level a node continues with its child groups; only nodes of the last
    // level list records. With two groupings the groups have levels 0 and 1 and the records level
    // 2, which makes m_maxLevel 2.
    if (level < m_groups.size() - 1) {
        const QList<CReportUniqueIndex *> children = node->children();
        if (level + 1 > m_maxLevel && !children.isEmpty())
            m_maxLevel = level + 1;
        const CReportGroup *next = m_groups.value(level + 1, nullptr);
        const bool sorting = anyIndicatorSorted() || (next && next->field()->isSorted());
        const QList<CSortIndex> nodes = orderedNodes(children, sorting);
        for (const CSortIndex &index : nodes) {
            if (m_stopped)
                return;
            walkGroup(index.node(), level + 1, groupFields);
        }
        return;
    }

    const QList<int> records = node->records();
    if (level + 1 > m_maxLevel && !records.isEmpty())
        m_maxLevel = level + 1;
    for (int number : records) {
        if (m_stopped)
            return;
        appendRecord(m_recordSet->record(number), level + 1, groupFields->size());
    }
}

void CReportBackend::appendRecord(const CReportDataRecord *record, int level, int groupColumns)
{
    if (!record)
        return;
    // The leading cells belong to the grouping fields and already stand in the group rows: with
    // two grouping fields the row starts at the record's third cell.
    appendMapIndex(CReportMapIndex::createRecord(record->items().mid(groupColumns), this, 0, level));
}

// A null block is ignored, so the create functions may return none. An appended block belongs to
// m_indexes and is deleted in clear().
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
    // The level of the collapsed group whose descendants are being skipped, or -1 when nothing is
    // being skipped.
    int collapsedLevel = -1;
    for (CReportMapIndex *block : qAsConst(m_indexes)) {
        if (isRow(block)) {
            auto *row = static_cast<CReportRowIndex *>(block);
            const int level = row->level();
            // With row levels 0, 1, 2, 1 and the first level 1 row collapsed, the level 2 row is
            // skipped; the next level 1 row ends the skipping and is placed.
            if (collapsedLevel >= 0 && collapsedLevel < level)
                continue;
            if (collapsedLevel >= level)
                collapsedLevel = -1;
            // m_collapsed can hold record rows too, because viewLevel() enters every row of its
            // level; only group rows have something to hide.
            if (row->isGroup() && m_collapsed.contains(row))
                collapsedLevel = level;
        }
        placement.place(block);
    }
    placement.finish();
    qCDebug(lcReportView).noquote().nospace()
        << "void CReportBackend::updateMapIndexes() " << timer.elapsed() << " msec.";
}

// Opens the rows above the given level, collapses those on it and leaves out the deeper ones:
// viewLevel(1) shows levels 0 and 1. The level alone decides here, so the layout needs no tracking
// of collapsed parents.
void CReportBackend::viewLevel(int level)
{
    Placement placement(this);
    for (CReportMapIndex *block : qAsConst(m_indexes)) {
        if (isRow(block)) {
            auto *row = static_cast<CReportRowIndex *>(block);
            // Deeper rows keep their collapsed state, which counts again once their parent is
            // expanded.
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
    // The set has to be emptied before relayout(), which decides from it what to hide.
    m_collapsed.clear();
    relayout();
}

void CReportBackend::collapsed(CReportRowIndex *row)
{
    if (!row)
        return;
    // Only the membership in the set changes here; unlike viewLevel(), this does not call
    // setCollapsed() on the row.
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
    // A chart number out of range gives empty data.
    return m_chartData.value(chart);
}

QMap<QString, double> CReportBackend::chartGroupValues(int chart) const
{
    return m_chartGroupValues.value(chart);
}

void CReportBackend::finished()
{
    qCDebug(lcReportView).noquote() << "void CReportBackend::finished()";
    // The data is freed now and not in the destructor, so that the trim below finds it already
    // released; deleteLater() destroys the object only later.
    clear();
#ifdef __GLIBC__
    // A report's many small blocks stay with the allocator after they are
    // freed; hand them back so that a closed report gives its memory back.
    malloc_trim(0);
#endif
    deleteLater();
}

// Used after a stop, on finishing and in the destructor, so it must bear being run repeatedly:
// pointers are set to null and lists emptied once their objects are deleted.
void CReportBackend::clear()
{
    qCDebug(lcReportView).noquote() << "void CReportBackend::clear()";
    // The map, the band index, the collapsed set and the header pointer only refer to blocks owned
    // by m_indexes, so they are dropped before the blocks are deleted.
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
    m_chartGroupValues.clear();
}

void CReportBackend::setupPrinter(QPrinter *printer) const
{
    printer->setPageSize(QPageSize(QPageSize::PageSizeId(m_printSettings.pageSize)));
    printer->setPageOrientation(m_printSettings.orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // QMarginsF takes left, top, right, bottom, which is not the order of the fields in
    // PrintSettings.
    printer->setPageMargins(QMarginsF(m_printSettings.leftMargin, m_printSettings.topMargin,
                                m_printSettings.rightMargin, m_printSettings.bottomMargin),
        QPageLayout::Millimeter);
}

void CReportBackend::printSettings()
{
    // This printer prints nothing; it only carries the page layout into the dialog and back. If
    // the dialog is not accepted, the stored settings stay unchanged.
    QPrinter printer(QPrinter::ScreenResolution);
    setupPrinter(&printer);
    QPageSetupDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_printSettings.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
    m_printSettings.pageSize = int(printer.pageLayout().pageSize().id());
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    m_printSettings.leftMargin = margins.left();
    m_printSettings.rightMargin = margins.right();
    m_printSettings.topMargin = margins.top();
    m_printSettings.bottomMargin = margins.bottom();
}

void CReportBackend::print()
{
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(&printer);
    printer.setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(&printer);
    if (dialog.exec() == QDialog::Accepted)
        printPages(printer);
}

void CReportBackend::exportPdf()
{
    const QString fileName = FilePicker::saveFileName(tr("Save report as"), QString(), QStringLiteral("*.pdf"));
    if (!fileName.isEmpty())
        exportPdfTo(fileName);
}

int CReportBackend::exportPdfTo(const QString &fileName)
{
    QPrinter printer(QPrinter::HighResolution);
    setupPrinter(&printer);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fileName);
    return printPages(printer);
}

int CReportBackend::printableWidth(int pageWidth)
{
    // The integer division rounds down to a multiple of 21: 4750 becomes 226 * 21 = 4746.
    return pageWidth / 21 * 21;
}

int CReportBackend::printPages(QPrinter &printer)
{
    if (!m_settings || m_map.isEmpty())
        return 0;
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double width = printableWidth(page.width());
    const double reportWidth = m_settings->reportWidth();
    // Fits the report's width to the page: 4746 device units for a report 1582 wide give a scale
    // of 3. The painter is scaled by it, so blocks are printed in report units.
    const double scale = reportWidth > 0 ? width / reportWidth : 1;
    if (width != reportWidth)
        painter.scale(scale, scale);
    // The page height is converted to report units too, to be comparable with block heights: 6900
    // device units at scale 3 are 2300.
    const double pageHeight = page.height() / scale;
    int pages = 1;
    double used = 0;
    double offset = 0;
    for (CReportMapIndex *block : qAsConst(m_map)) {
        // Pages break only between blocks: one that does not fit in the rest of the page moves to
        // the next as a whole.
        if (block->height() + used > pageHeight) {
            printer.newPage();
            ++pages;
            // The offset is the report position that falls on the top of the page.
            offset = block->y();
            if (m_fixHeader && m_headerIndex) {
                m_headerIndex->print(&painter, m_headerIndex->y());
                // Leaves room for the repeated header: for a block at 2400 and a header 50 high
                // the offset becomes 2350, which puts the block 50 below the top.
                offset -= m_headerIndex->height();
                used = m_headerIndex->height();
            } else {
                // Without a repeated header a black line closes off the top of the continued page.
                painter.setPen(QColor(0, 0, 0));
                painter.drawLine(0, 0, int(block->width()), 0);
                used = 0;
            }
        }
        block->print(&painter, offset);
        used += block->height();
    }
    painter.end();
    return pages;
}

QString CReportBackend::sheetTitle(const QString &caption)
{
    QString title = caption;
    for (const QChar c : { '*', '/', ':', '?', '[', '\\', ']' })
        title.replace(c, QLatin1Char('_'));
    // The cut comes before the apostrophes are removed, because it can itself leave one at the
    // end. A title with nothing left becomes "Report".
    title = title.left(31);
    // The writer makes no sheet of a title that begins or ends with an apostrophe.
    while (title.startsWith(QLatin1Char('\'')))
        title.remove(0, 1);
    while (title.endsWith(QLatin1Char('\'')))
        title.chop(1);
    return title.isEmpty() ? QStringLiteral("Report") : title;
}

QString CReportBackend::xlsxFileName(const QString &chosen)
{
    return chosen.endsWith(QLatin1String(".xlsx")) ? chosen : chosen + QStringLiteral(".xlsx");
}

void CReportBackend::exportXlsx()
{
    const QString fileName = FilePicker::saveFileName(tr("Save report as"), QString(), QStringLiteral("*.xlsx"));
    if (!fileName.isEmpty())
        exportXlsxTo(xlsxFileName(fileName));
}

FILE *CReportBackend::createXlsxFile(const QString &fileName)
{
    // Mode "wb" empties an existing file; the result is null when the file cannot be opened, which
    // the caller has to check.
    return std::fopen(fileName.toUtf8().constData(), "wb");
}

bool CReportBackend::exportXlsxTo(const QString &fileName)
{
    if (!m_settings)
        return false;
    QVector<XlsxKit::ColumnWidth> widths;
    int column = 0;
    // Columns run through the fields first and then the indicators. The counter goes on past the
    // sheet's limit, so that the message below can give the report's real number of columns.
    for (const QMap<int, CReportField *> &fields : { m_settings->fields(), m_settings->indicators() }) {
        for (const CReportField *field : fields) {
            // A sheet knows no negative widths: such a column is as narrow as a column can be.
            if (column < XlsxKit::CWorksheet::columnLimit)
                widths.append({ column, column, qMax(0.0, field->width() / 6.0) });
            ++column;
        }
    }
    const bool cut = column > XlsxKit::CWorksheet::columnLimit;
    XlsxKit::CWorkbook book { QString() };
    XlsxKit::CWorksheet *sheet = book.CreateSheet(sheetTitle(m_caption), widths);
    if (!sheet) {
        qCWarning(lcReportView).noquote() << "The workbook cannot be made for" << fileName;
        return false;
    }
    // One row counter is handed by address through all blocks, in the order of the layout.
    int row = 0;
    for (CReportMapIndex *block : qAsConst(m_map))
        block->exportXlsx(&book, sheet, &row);
    // The file is opened only after the sheet has been filled, so a failure to make the sheet
    // leaves an existing file untouched.
    FILE *file = createXlsxFile(fileName);
    if (!file) {
        qCWarning(lcReportView).noquote() << QString::fromUtf8("Не удалось открыть файл для записи:") << fileName;
        return false;
    }
    const bool saved = book.Save(file, true);
    if (!saved)
        qCWarning(lcReportView).noquote() << "The workbook was not saved completely:" << fileName;
    // A cut workbook remains on disk although the answer is false; the error signal tells this
    // case from a failed save.
    if (saved && cut) {
        qCWarning(lcReportView).noquote() << "The sheet was cut at column XFD:" << column << "columns," << fileName;
        emit error(tr("Export to XLSX"),
            tr("The report has %1 columns, more than the %2 a sheet holds: the sheet was cut at column XFD "
               "and the columns after it are not in the workbook.")
                .arg(column)
                .arg(XlsxKit::CWorksheet::columnLimit));
        return false;
    }
    return saved;
}
