/*
 * Lays sample records out as a table of rows and cells and paints it. Changes in the collection,
 * new records and refrash() all end in refreshAndPaint(). There createDataMap() lets a
 * PreviewLayout walk the groups recursively, takes over its rows and sizes the item to them;
 * paint() later draws those stored rows without working out any layout. Whether disabled fields
 * are viewed is handed down per refresh and not remembered, so the next change signal returns to
 * enabled fields only.
 */
#include "creporteditortemplate.h"

#include "creporteditorfield.h"
#include "creporteditorfieldscollection.h"
#include "creporteditorrect.h"
#include "csortelement.h"
#include "csortrecord.h"
#include "mergesort.h"
#include "reporteditorlog.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>

namespace {

using Fields = QMap<int, CReportEditorField *>;
using Records = QList<QVariantMap>;
using Row = CReportEditorTemplate::MapIndex;
using Cell = CReportEditorTemplate::MapItem;

constexpr double RowHeight = 30;
constexpr double IndentStep = 10;

// One refresh: the fields as the collection has them and the rows made so far.
class PreviewLayout
{
public:
    PreviewLayout(const Fields &groups, const Fields &fields, const Fields &indicators, bool viewAll)
        : groups(groups), fields(fields), indicators(indicators), viewAll(viewAll)
    {
    }

    // Decides whether a field gets a column. The rect is tested first because the width is read
    // from it, so code that has passed this test may use field->rect() unchecked. A field being
    // moved has no column even with viewAll.
    bool shown(const CReportEditorField *field) const
    {
        return field->rect() && !field->isMoving() && (field->enable() || viewAll);
    }

    double shownWidth(const Fields &from) const
    {
        double width = 0;
        for (const CReportEditorField *field : from)
            if (shown(field))
                width += field->rect()->width();
        return width;
    }

    // Adds the rows of one group level and, below each, those of the deeper levels. The keys of
    // groups have to run 0, 1, 2 without a gap, as the first index with no entry ends the grouping
    // and sends the records to layRecords(). Two values holding 2 and 1 records under a single
    // group give 2 + 3 = 5 rows.
    void layGroups(int index, int level, const Records &records)
    {
        const CReportEditorField *group = groups.value(index);
        if (!group) {
            layRecords(records, level);
            return;
        }
        if (group->isMoving() || !group->isValid() || (!group->enable() && !viewAll)) {
            // A skipped group keeps the level, so the groups inside it are not indented for a row
            // that is missing.
            layGroups(index + 1, level, records);
            return;
        }
        const QString name = group->name();
        // A group has no column of its own: its first cell spans the field columns, which lines
        // the sums up with the indicator columns of the record rows.
        const double groupWidth = shownWidth(fields);
        QList<const CReportEditorField *> sortedIndicators;
        for (const CReportEditorField *indicator : indicators)
            if (!indicator->isMoving() && (indicator->enable() || viewAll) && indicator->sortment())
                sortedIndicators.append(indicator);
        const bool sorted = group->sortment() || !sortedIndicators.isEmpty();

        // Ascending by text first; the element order then reorders them.
        QMap<QString, CSortElement> byText;
        for (const QVariantMap &record : records) {
            const QString value = record.value(name).toString();
            if (byText.contains(value))
                continue;
            CSortElement element(value);
            // Added first, so position 0 is the group's own text. Texts are distinct within
            // byText, so with this key present the indicator sums never decide; they count when
            // the group itself is unsorted.
            if (group->sortment())
                element.addValue(value, group->sortOrder());
            if (!sortedIndicators.isEmpty()) {
                const Records subset = subsetOf(records, name, value);
                for (const CReportEditorField *indicator : sortedIndicators)
                    element.addValue(CReportEditorTemplate::calcSum(subset, indicator->name()),
                                     indicator->sortOrder());
            }
            byText.insert(value, element);
        }
        QList<CSortElement> elements = byText.values();
        // Left unsorted, the elements stay in the text order of the map: "10" comes before "9".
        if (sorted)
            mergeSort(elements, [](const CSortElement &a, const CSortElement &b) { return a < b; });

        for (const CSortElement &element : elements) {
            // Filtering the records already narrowed by the outer groups is what makes the sums
            // and nested rows belong to this branch alone.
            const Records subset = subsetOf(records, name, element.value());
            Row row;
            row.y = nextY;
            row.level = level;
            row.items.append(Cell(groupWidth, level * IndentStep, element.value(), element.value()));
            for (const CReportEditorField *indicator : indicators) {
                if (!shown(indicator))
                    continue;
                const QVariant sum = CReportEditorTemplate::calcSum(subset, indicator->name());
                row.items.append(Cell(indicator->rect()->width(), 0, CReportEditorTemplate::text(sum), sum));
            }
            rows.append(row);
            nextY += RowHeight;
            // The recursion has to follow the append, so that the nested rows take the places
            // directly beneath their group's row.
            layGroups(index + 1, level + 1, subset);
        }
    }

    // Adds one row per record, sorted by the fields and indicators that have sorting on. A column
    // need not exist for that: sorting does not ask for a rect, unlike shown().
    void layRecords(const Records &records, int level)
    {
        QList<CSortRecord> keys;
        keys.reserve(records.size());
        for (const QVariantMap &record : records) {
            CSortRecord key(record);
            for (const CReportEditorField *field : fields)
                if (!field->isMoving() && field->isValid() && (field->enable() || viewAll) && field->sortment())
                    key.addOrder(field->name(), field->sortOrder());
            for (const CReportEditorField *indicator : indicators)
                if (!indicator->isMoving() && (indicator->enable() || viewAll) && indicator->sortment())
                    key.addOrder(indicator->name(), indicator->sortOrder());
            keys.append(key);
        }
        // The keys get their orders from the same fields, so the first one answers for the whole
        // list.
        if (!keys.isEmpty() && keys.constFirst().hasOrders())
            mergeSort(keys, [](const CSortRecord &a, const CSortRecord &b) { return a < b; });

        for (const CSortRecord &key : keys) {
            Row row;
            row.y = nextY;
            row.level = level;
            bool first = true;
            for (const Fields *kind : {&fields, &indicators}) {
                for (const CReportEditorField *field : *kind) {
                    if (!shown(field))
                        continue;
                    const QVariant value = key.record().value(field->name());
                    // Just the first shown field column is indented, by 20 at level 2; the cell
                    // keeps its full width, so columns stay aligned.
                    const double indent = (kind == &fields && first) ? level * IndentStep : 0;
                    if (kind == &fields)
                        first = false;
                    row.items.append(Cell(field->rect()->width(), indent, CReportEditorTemplate::text(value), value));
                }
            }
            rows.append(row);
            nextY += RowHeight;
        }
    }

    // Matches by text, as the keys of byText were made, so the number 1 and the text "1" share a
    // group and records without the field gather under the empty text.
    static Records subsetOf(const Records &records, const QString &name, const QString &value)
    {
        Records subset;
        for (const QVariantMap &record : records)
            if (record.value(name).toString() == value)
                subset.append(record);
        return subset;
    }

    const Fields groups;
    const Fields fields;
    const Fields indicators;
    const bool viewAll;
    QList<Row> rows;
    // Top of the next row and, once the layout is done, the total height, so it has to grow with
    // each row appended.
    double nextY = 0;
};

} // namespace

CReportEditorTemplate::CReportEditorTemplate(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CReportEditorTemplate::setFieldsCollection(CReportEditorFieldsCollection *value)
{
    if (collection == value)
        return;
    // Drops every connection from the old collection to this item; otherwise its changes would
    // keep triggering refreshes here.
    if (collection)
        disconnect(collection, nullptr, this, nullptr);
    collection = value;
    if (value) {
        connect(value, &CReportEditorFieldsCollection::needRefrashTemplate, this,
                &CReportEditorTemplate::onNeedRefrash);
        connect(value, &CReportEditorFieldsCollection::fieldEnableChanged, this,
                &CReportEditorTemplate::onFieldEnableChanged);
        connect(value, &CReportEditorFieldsCollection::fieldMoveStarted, this,
                &CReportEditorTemplate::onFieldMoveStarted);
        connect(value, &CReportEditorFieldsCollection::fieldMoveFinished, this,
                &CReportEditorTemplate::onFieldMoveFinished);
        connect(value, &CReportEditorFieldsCollection::fieldWidthChanged, this,
                &CReportEditorTemplate::onFieldWidthChanged);
        connect(value, &CReportEditorFieldsCollection::fieldSortChanged, this,
                &CReportEditorTemplate::onFieldEnableChanged);
    }
    emit fieldsCollectionChanged();
    refreshAndPaint(false);
}

void CReportEditorTemplate::appendData(const QVariantMap &data)
{
    records.append(data);
    refreshAndPaint(false);
}

void CReportEditorTemplate::appendData(const QString &data)
{
    // Comes before parsing, so text that fails to parse leaves no records instead of the old ones.
    clear();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data.toUtf8(), &error);
    if (!document.isArray()) {
        qCWarning(lcReportEditor).noquote()
            << "CReportEditorTemplate::appendData() the sample data is no JSON array:"
            << (error.error == QJsonParseError::NoError ? QStringLiteral("not an array") : error.errorString());
    } else {
        int skipped = 0;
        for (const QJsonValue &value : document.array()) {
            if (value.isObject())
                records.append(value.toObject().toVariantMap());
            else
                ++skipped;
        }
        if (skipped > 0)
            qCWarning(lcReportEditor).noquote()
                << "CReportEditorTemplate::appendData() sample entries that are no objects left out:" << skipped;
    }
    refreshAndPaint(false);
}

void CReportEditorTemplate::refrash(bool viewAll)
{
    refreshAndPaint(viewAll);
}

void CReportEditorTemplate::clear()
{
    records.clear();
    mapRows.clear();
}

void CReportEditorTemplate::onFieldEnableChanged(CReportEditorField *)
{
    refreshAndPaint(false);
}

void CReportEditorTemplate::onFieldMoveStarted(CReportEditorField *)
{
    refreshAndPaint(false);
}

void CReportEditorTemplate::onFieldMoveFinished(CReportEditorField *)
{
    refreshAndPaint(false);
}

void CReportEditorTemplate::onFieldWidthChanged(CReportEditorField *)
{
    refreshAndPaint(false);
}

void CReportEditorTemplate::onNeedRefrash()
{
    refreshAndPaint(false);
}

void CReportEditorTemplate::refreshAndPaint(bool viewAll)
{
    createDataMap(viewAll);
    update();
}

void CReportEditorTemplate::createDataMap(bool viewAll)
{
    if (!collection)
        return;
    mapRows.clear();
    PreviewLayout layout(collection->groups(), collection->fields(), collection->indicators(), viewAll);
    if (layout.groups.isEmpty())
        layout.layRecords(records, 0);
    else
        layout.layGroups(0, 0, records);
    mapRows = layout.rows;
    // Group levels add no width, since their cells lie over the field columns. Five rows of 30
    // make the item 150 high.
    setWidth(layout.shownWidth(layout.fields) + layout.shownWidth(layout.indicators));
    setHeight(layout.nextY);
    qCDebug(lcReportEditor).noquote() << "CReportEditorTemplate::createDataMap()" << mapRows.size() << "rows";
}

void CReportEditorTemplate::paint(QPainter *painter)
{
    const QColor linePen(200, 200, 200);
    const QColor textPen(50, 50, 50);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(linePen);
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(QRectF(0, 0, width(), height()), 6, 6);
    for (const MapIndex &row : qAsConst(mapRows)) {
        double x = 0;
        for (int i = 0; i < row.items.size(); ++i) {
            const MapItem &cell = row.items.at(i);
            painter->setPen(textPen);
            // Indent and a margin of 5 are taken off the width as well as added to the left, so
            // the text box ends at the cell's right edge.
            painter->drawText(QRectF(x + cell.indent + 5, row.y, cell.width - cell.indent - 5, RowHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, cell.text);
            painter->setPen(linePen);
            if (i > 0)
                painter->drawLine(int(x), int(row.y), int(x), int(row.y + RowHeight));
            painter->drawLine(int(x), int(row.y + RowHeight), int(x + cell.width), int(row.y + RowHeight));
            x += cell.width;
        }
    }
}

// Types without a case, among them an invalid value, give an empty text, so an indicator that
// cannot be summed shows a blank cell.
QString CReportEditorTemplate::text(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toString();
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 6);
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    default:
        return QString();
    }
}

// The first record alone picks the type; later values are converted to it, so a missing value or
// unreadable text adds 0, while a missing value in the first record means no sum.
QVariant CReportEditorTemplate::calcSum(const QList<QVariantMap> &records, const QString &name)
{
    if (records.isEmpty())
        return QVariant();
    switch (records.constFirst().value(name).userType()) {
    case QMetaType::LongLong: {
        // Wrapping as the type does, without overflowing a signed sum.
        quint64 sum = 0;
        for (const QVariantMap &record : records)
            sum += quint64(record.value(name).toLongLong());
        return qlonglong(sum);
    }
    case QMetaType::Double: {
        double sum = 0;
        for (const QVariantMap &record : records)
            sum += record.value(name).toDouble();
        return sum;
    }
    case QMetaType::Int: {
        quint32 sum = 0;
        for (const QVariantMap &record : records)
            sum += quint32(record.value(name).toInt());
        return int(sum);
    }
    default:
        return QVariant();
    }
}
