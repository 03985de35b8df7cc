/*
 * Reads the report text and builds the whole model inside the constructor. The text is first made
 * valid UTF-8; a scanner then cuts out the "values" array, so that the rest is parsed as a small
 * document and the rows in chunks. If the cut fails, the text is parsed whole. Groups, totals and
 * rows refer to objects made by earlier stages, which fixes the order of the stages. A stop or an
 * unreadable row discards the model, and the accessors then return nulls and empty maps.
 */
#include "creportparser.h"

#include "creportcellcache.h"
#include "creportchartsettings.h"
#include "creportdataaggregateitem.h"
#include "creportdatarecord.h"
#include "creportuniqueindex.h"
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
    // restart() returns the milliseconds since the previous start and begins again, so a line
    // shows the time of its own stage.
    qCDebug(lcReports).noquote().nospace() << label << timer.restart();
}

// Rows read from the text at a time; the stop request is looked at between them.
const int rowsPerChunk = 512;

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isUtf8(const char *data, int size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const unsigned char *end = p + size;
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // Range of the second byte. The lead bytes E0, ED, F0 and F4 narrow it to shut out
        // overlong forms, surrogates and code points past U+10FFFF: E0 80 80 fails because 80 is
        // below A0.
        unsigned int low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 2;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 3;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            // Left over are stray continuation bytes (80 to BF), C0 and C1, which could begin only
            // overlong forms, and F5 upwards.
            return false;
        }
        // The sequence takes length + 1 bytes and must fit before p[1] is read: a C3 as the last
        // byte has end - p = 1 and length = 1, so it is refused.
        if (end - p <= length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i <= length; ++i) {
            if (p[i] < 0x80 || p[i] > 0xBF)
                return false;
        }
        p += length + 1;
    }
    return true;
}

// A light walk over JSON text that only finds where values begin and end;
// whatever it passes over is checked by the JSON reader afterwards.
class JsonScanner
{
public:
    // Keeps the pointer without copying, so the text must outlive the scanner. The size may stop
    // short of the real end, as in readRows(), to confine the walk to one array.
    JsonScanner(const char *data, int size)
        : m_data(data)
        , m_size(size)
    { }

    // Returns the size when only space is left, so callers compare the result with the size before
    // they read a byte there.
    int skipSpace(int at) const
    {
        while (at < m_size && (m_data[at] == ' ' || m_data[at] == '\t' || m_data[at] == '\n' || m_data[at] == '\r'))
            ++at;
        return at;
    }

    // The end of the string that begins at `at`, past its closing quote; -1 when it does not end.
    int skipString(int at) const
    {
        for (++at; at < m_size; ++at) {
            // The byte after a backslash is passed over unseen, so an escaped quote does not end
            // the string.
            if (m_data[at] == '\\')
                ++at;
            else if (m_data[at] == '"')
                return at + 1;
        }
        return -1;
    }

    // The end of the value that begins at `at`; -1 when the text ends first.
    int skipValue(int at) const
    {
        if (at >= m_size)
            return -1;
        const char first = m_data[at];
        if (first == '"')
            return skipString(at);
        if (first == '[' || first == '{') {
            // Both kinds of bracket share one counter, so "[1}" counts as closed here and is left
            // for the JSON reader to refuse. Strings are skipped whole, which keeps a bracket
            // inside a text out of the count.
            int depth = 0;
            while (at < m_size) {
                const char c = m_data[at];
                if (c == '"') {
                    at = skipString(at);
                    if (at < 0)
                        return -1;
                    continue;
                }
                if (c == '[' || c == '{')
                    ++depth;
                else if ((c == ']' || c == '}') && --depth == 0)
                    return at + 1;
                ++at;
            }
            return -1;
        }
        // A number or a literal: up to the next delimiter.
        while (at < m_size && m_data[at] != ',' && m_data[at] != ']' && m_data[at] != '}' && m_data[at] != ' '
            && m_data[at] != '\t' && m_data[at] != '\n' && m_data[at] != '\r')
            ++at;
        // Stopping at the end of the text is no failure here, and a delimiter right at the start
        // gives an empty value.
        return at;
    }

    // The array under the root object's key "values": [begin, end) of its text,
    // brackets included. False when the text is not an object of plain keys with
    // one such array, which the JSON reader then reads whole.
    bool findValues(int *begin, int *end) const
    {
        int at = skipSpace(0);
        if (at >= m_size || m_data[at] != '{')
            return false;
        at = skipSpace(at + 1);
        bool found = false;
        if (at < m_size && m_data[at] == '}')
            return false;
        while (at < m_size) {
            if (m_data[at] != '"')
                return false;
            const int keyEnd = skipString(at);
            if (keyEnd < 0)
                return false;
            // Eight bytes are the six letters and both quotes. The key is compared as written, so
            // one spelled with escapes does not match.
            const bool isValues = keyEnd - at == 8 && qstrncmp(m_data + at, "\"values\"", 8) == 0;
            at = skipSpace(keyEnd);
            if (at >= m_size || m_data[at] != ':')
                return false;
            at = skipSpace(at + 1);
            const int valueEnd = skipValue(at);
            if (valueEnd < 0)
                return false;
            if (isValues) {
                // A second "values" or one that is no array: left to the reader.
                if (found || m_data[at] != '[')
                    return false;
                found = true;
                *begin = at;
                *end = valueEnd;
            }
            at = skipSpace(valueEnd);
            // Whatever follows the root's closing brace is not looked at; it stays in the text
            // that the JSON reader gets.
            if (at < m_size && m_data[at] == '}')
                return found;
            if (at >= m_size || m_data[at] != ',')
                return false;
            at = skipSpace(at + 1);
        }
        return false;
    }

private:
    const char *m_data;
    int m_size;
};
} // namespace

CReportParser::CReportParser(const QByteArray &source, const StopRequest &stopRequested)
    : m_stopRequested(stopRequested)
{
    QElapsedTimer timer;
    timer.start();

    // The document ends at a NUL byte; malformed UTF-8 is read as its replacement characters.
    const int nul = source.indexOf('\0');
    const int length = nul < 0 ? source.size() : nul;
    // Must live as long as the constructor body, since data may point into it until the rows are
    // read.
    QByteArray repaired;
    const char *data = source.constData();
    int size = length;
    if (!isUtf8(data, size)) {
        repaired = QString::fromUtf8(data, size).toUtf8();
        data = repaired.constData();
        // Replacement characters can change the length, so the size has to be taken anew.
        size = repaired.size();
    }
    if (stopped())
        return;

    // The rows are read apart from the rest, a chunk at a time, so that a
    // large document is never held whole as JSON and a stop is seen at once.
    int valuesBegin = -1;
    int valuesEnd = -1;
    const bool rowsApart = JsonScanner(data, size).findValues(&valuesBegin, &valuesEnd);
    QJsonParseError error;
    QJsonDocument document;
    if (rowsApart) {
        QByteArray rest;
        // The array gives way to "[]", which keeps the rest well-formed. In {"values":[[1]],"a":2}
        // the array spans 10 to 15, so 22 bytes become 22 - 5 + 2 = 19.
        rest.reserve(size - (valuesEnd - valuesBegin) + 2);
        rest.append(data, valuesBegin);
        rest.append("[]", 2);
        rest.append(data + valuesEnd, size - valuesEnd);
        document = QJsonDocument::fromJson(rest, &error);
    } else {
        // fromRawData() does not copy the bytes, which stay valid through this call.
        document = QJsonDocument::fromJson(QByteArray::fromRawData(data, size), &error);
    }
    // Nothing has been made up to here, so returning without discard() leaves nothing behind.
    if (error.error != QJsonParseError::NoError)
        return;
    // A root that is not an object yields an empty one, and the stages below then find every key
    // missing.
    m_root = document.object();
    logStage("Read json: ", timer);
    if (stopped())
        return;

    // Groups find their fields by number, the totals take both maps, and the rows take all three,
    // so these calls cannot change places.
    createFields();
    logStage("Create fields: ", timer);
    createGroups();
    logStage("Create groups: ", timer);
    createResults();
    logStage("Create result: ", timer);
    const bool read = rowsApart ? readRows(data, valuesBegin, valuesEnd) : createRecordSet();
    if (!read) {
        discard();
        return;
    }
    logStage("Create recordset: ", timer);

    // Read only after the rows succeeded, so a discarded document leaves these at their defaults.
    m_caption = ReportJson::toString(m_root.value(QLatin1String("caption")));
    m_fixHeader = ReportJson::toBool(m_root.value(QLatin1String("fixHeader")), false);
    m_limited = ReportJson::toBool(m_root.value(QLatin1String("limited")), false);

    createSettings();
    logStage("Create settings: ", timer);
    createFilter();
    logStage("Create filter: ", timer);
}

bool CReportParser::stopped()
{
    // Once true the answer is kept and the callback is not asked again. An empty callback never
    // stops the reading.
    if (!m_stopped && m_stopRequested && m_stopRequested())
        m_stopped = true;
    return m_stopped;
}

void CReportParser::discard()
{
    // Pointers and maps are reset after the deletes because the accessors still hand them out.
    // m_stopped is kept, so wasStopped() can tell a stop from an unreadable row.
    delete m_recordSet;
    m_recordSet = nullptr;
    delete m_result;
    m_result = nullptr;
    qDeleteAll(m_groups);
    m_groups.clear();
    qDeleteAll(m_fields);
    m_fields.clear();
    m_root = QJsonObject();
}

void CReportParser::createFields()
{
    m_fields.clear();
    // Both sections share one numbering, so an indicator with the number of a field replaces that
    // field. This is done before any group can point to the field.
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
        // Of two groups with the same level the later one stays, and the earlier is freed before
        // its entry is overwritten.
        delete m_groups.value(group->index(), nullptr);
        m_groups.insert(group->index(), group);
    }
}

void CReportParser::createResults()
{
    QJsonArray results = ReportJson::toArray(m_root.value(QLatin1String("results")));
    m_result = CReportResult::fromJson(&results, &m_fields, &m_groups);
}

bool CReportParser::createRecordSet()
{
    QJsonArray values = ReportJson::toArray(m_root.value(QLatin1String("values")));
    m_recordSet = CReportRecordSet::fromJson(&values, &m_fields, &m_groups, m_result);
    // The array is read in a single call, so a stop is noticed only afterwards; the caller then
    // discards the result.
    return !stopped();
}

bool CReportParser::readRows(const char *data, int begin, int end)
{
    m_recordSet = new CReportRecordSet;
    // Built once, because the groups do not change while rows are read; the cell cache likewise
    // serves all chunks.
    QMap<int, CReportGroup *> byField = CReportRecordSet::groupsByField(m_groups);
    const JsonScanner scanner(data, end);
    // Between the brackets: elements separated by commas.
    const int close = end - 1;
    int at = scanner.skipSpace(begin + 1);
    QByteArray chunk;
    CReportCellCache cache;
    // An empty array, even with space inside, starts at its closing bracket and runs no chunk.
    bool more = at < close;
    while (more) {
        if (stopped())
            return false;
        const int first = at;
        int last = at;
        // 1000 rows make two chunks, of 512 and 488. A break means that no comma followed the
        // element; otherwise the next chunk starts at the element after the comma.
        for (int rows = 0; rows < rowsPerChunk; ++rows) {
            const int elementEnd = scanner.skipValue(at);
            if (elementEnd < 0 || elementEnd > close)
                return false;
            last = elementEnd;
            at = scanner.skipSpace(elementEnd);
            more = at < close && data[at] == ',';
            if (!more)
                break;
            at = scanner.skipSpace(at + 1);
        }
        // Without a comma the closing bracket must come next: in [1 2] the walk halts at the 2 and
        // the rows are refused.
        if (!more && at != close)
            return false;
        chunk.clear();
        chunk.append('[');
        // last is the end of the final element, so the comma between two chunks goes into neither.
        chunk.append(data + first, last - first);
        chunk.append(']');
        QJsonParseError error;
        QJsonArray rows = QJsonDocument::fromJson(chunk, &error).array();
        if (error.error != QJsonParseError::NoError)
            return false;
        m_recordSet->appendJson(&rows, &m_fields, &byField, m_result, &cache);
    }
    // Runs only after the last chunk, when the aggregates have taken in every row.
    updateAggregateTexts();
    return !stopped();
}

namespace {
void updateTexts(const CReportDataRecord *record)
{
    for (CReportDataItem *cell : record->items()) {
        // Cells of other kinds are passed over.
        if (auto *aggregate = dynamic_cast<CReportDataAggregateItem *>(cell))
            aggregate->updateText();
    }
}

void updateNodeTexts(const CReportUniqueIndex *node)
{
    updateTexts(node);
    // Goes down the tree one call per level, so nodes below the outermost level are reached
    // through their parents.
    for (const CReportUniqueIndex *child : node->children())
        updateNodeTexts(child);
}
} // namespace

void CReportParser::updateAggregateTexts()
{
    for (const CReportGroup *group : qAsConst(m_groups)) {
        for (const CReportUniqueIndex *node : group->uniqueIndexes())
            updateNodeTexts(node);
    }
    if (m_result)
        updateTexts(m_result);
}

void CReportParser::createSettings()
{
    // The chart settings receive the fields, so this follows createFields().
    QJsonArray charts = ReportJson::toArray(m_root.value(QLatin1String("charts")));
    m_chartsSettings = CReportChartSettings::fromJson(&charts, m_fields);
    QJsonObject table = ReportJson::toObject(m_root.value(QLatin1String("table")));
    m_tableSettings = CReportTableSettings::fromJson(&table);
}

void CReportParser::createFilter()
{
    m_filter = ReportJson::toObject(m_root.value(QLatin1String("filter")));
}
