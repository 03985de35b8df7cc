/*
 * Writes a report document as JSON text, piece by piece into one byte array. A plan made from the
 * options first fixes the order, type and role of every field, and the field lists, groups, totals
 * and rows are then all written from that plan, so their numbers agree. Row values come from a
 * seeded generator, which makes the same options give the same bytes. One extra or missing draw
 * would shift every value after it.
 */
#include "reportfixture.h"

#include <QDate>
#include <QDateTime>
#include <QVector>

namespace {

// These numbers go straight into the document as valueType, so they must not be renumbered.
enum ValueType { Object = 0, Text = 1, Boolean = 2, Integer = 3, Real = 4, DateTime = 5, Date = 6, Duration = 7 };

// Object values are taken modulo this size, so each one refers to an id that the joins really
// contain, 0 to 49.
const int joinSize = 50;

// The number is also the position of the field in the plan and of its value in each row. At most
// one of level and indicator is set.
struct FieldPlan
{
    int number;
    int fieldType;
    int valueType;
    int level; // -1 for a field no level groups by
    int indicator; // -1 for a column
};

// A small deterministic generator, the same documents on every machine.
class Random
{
public:
    // A zero state would stay zero through every shift and exclusive-or, so seed 0 is replaced by
    // 1 and gives the same document as seed 1.
    explicit Random(quint32 seed) : m_state(seed ? seed : 1) {}
    // A 32-bit xorshift step, relying on unsigned shifts that drop the high bits. From state 1 the
    // first result is 270369.
    quint32 next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // Gives 0 to bound - 1. The bound must be above zero, since it is used as a divisor.
    int below(int bound) { return int(next() % quint32(bound)); }

private:
    quint32 m_state;
};

// With the default 12 fields and 2 levels there are 3 indicators: fields 0 and 1 are grouped, 2 to
// 8 are plain columns and 9 to 11 are indicators.
QVector<FieldPlan> plan(const ReportFixtureOptions &options)
{
    static const int groupTypes[] = {Text, Date, Object, Integer};
    static const int columnTypes[] = {Text, DateTime, Object, Boolean, Date, Integer};
    static const int indicatorTypes[] = {Real, Integer, Duration};
    // The same formula stands in indicatorCount(), and both must stay equal or the split between
    // columns and indicators shifts. The extra one leaves room for an indicator when every other
    // field is a level.
    const int total = qMax(options.fields, options.levels + 1);
    const int indicators = ReportFixture::indicatorCount(options);
    QVector<FieldPlan> fields;
    for (int number = 0; number < total; ++number) {
        if (number < options.levels) {
            fields.append({number, 0, groupTypes[number % 4], number, -1});
        } else if (number < total - indicators) {
            fields.append({number, 0, columnTypes[(number - options.levels) % 6], -1, -1});
        } else {
            const int indicator = number - (total - indicators);
            fields.append({number, 1, indicatorTypes[indicator % 3], -1, indicator});
        }
    }
    return fields;
}

// Nothing is escaped, so the text must hold no quotes, backslashes or control characters. The
// generated names and values have none.
void appendString(QByteArray &out, const QString &text)
{
    out += '"';
    out += text.toUtf8();
    out += '"';
}

void appendValue(QByteArray &out, const FieldPlan &field, Random &random)
{
    static const QDate firstDay(2020, 12, 1);
    // Exactly one draw for each value, whatever its type. Grouped columns draw from a small range
    // so that rows share groups, for example 0 to 3 on level 0 and 0 to 6 on level 1.
    const int choice = field.level >= 0 ? random.below(ReportFixture::levelCardinality(field.level))
                                        : random.below(1000);
    switch (field.valueType) {
    case Object:
        out += QByteArray::number(choice % joinSize);
        break;
    case Text:
        appendString(out, field.level >= 0 ? QStringLiteral("Group %1-%2").arg(field.level).arg(choice)
                                           : QStringLiteral("Text %1").arg(choice));
        break;
    case Boolean:
        out += (choice % 2) ? "true" : "false";
        break;
    case Integer:
        // Plain integers run from -100 to 899 to include negative values, while grouped ones start
        // at 0.
        out += QByteArray::number(choice - (field.level >= 0 ? 0 : 100));
        break;
    case Real:
        // Eighths are exact in binary and the largest, 124.875, fits in ten digits, so the text
        // loses nothing.
        out += QByteArray::number(choice / 8.0, 'g', 10);
        break;
    case DateTime:
        // The dates span 60 days from 1 December 2020. A choice of 100 gives day 40, hour 4 and
        // minute 40: 2021-01-10T04:40:07.
        appendString(out, QDateTime(firstDay.addDays(choice % 60), QTime(choice % 24, choice % 60, 7))
                              .toString(Qt::ISODate));
        break;
    case Date:
        appendString(out, firstDay.addDays(choice % 60).toString(Qt::ISODate));
        break;
    default: // durations, whole seconds and hours:minutes in turn
        // An odd choice is written as a number of seconds, so 101 gives 3737. An even one is hours
        // and minutes without padding, so 124 gives "2:4".
        if (choice % 2)
            out += QByteArray::number(choice * 37);
        else
            appendString(out, QStringLiteral("%1:%2").arg(choice / 60).arg(choice % 60));
        break;
    }
}

void appendField(QByteArray &out, const FieldPlan &field, const ReportFixtureOptions &options)
{
    // Only the two outermost levels are sorted, and the level itself serves as the sort order, 0
    // or 1.
    const bool sorted = options.sorted && field.level >= 0 && field.level < 2;
    out += "{\"field\":" + QByteArray::number(field.number);
    out += ",\"name\":";
    appendString(out, field.indicator >= 0 ? QStringLiteral("Indicator %1").arg(field.indicator)
                                           : QStringLiteral("Column %1").arg(field.number));
    out += ",\"result\":";
    appendString(out, field.indicator >= 0 ? ReportFixture::indicatorResult(field.indicator)
                                           : QStringLiteral("column%1").arg(field.number));
    out += ",\"fieldType\":" + QByteArray::number(field.fieldType);
    out += ",\"valueType\":" + QByteArray::number(field.valueType);
    out += ",\"width\":" + QByteArray::number(80 + 10 * (field.number % 5));
    if (field.valueType == Object)
        out += ",\"join\":\"objects\"";
    if (sorted)
        out += ",\"sortment\":true,\"sortOrder\":" + QByteArray::number(field.level);
    out += '}';
}

} // namespace

namespace ReportFixture {

int levelCardinality(int level)
{
    return 4 + 3 * level;
}

int indicatorCount(const ReportFixtureOptions &options)
{
    const int total = qMax(options.fields, options.levels + 1);
    // Integer division, so 12 fields and 2 levels give 10 / 3 = 3. The lower limit keeps one
    // indicator when few fields are left, which the chart code needs as a divisor.
    return qMax(1, (total - options.levels) / 3);
}

QString indicatorResult(int indicator)
{
    return QStringLiteral("indicator%1").arg(indicator);
}

QByteArray document(const ReportFixtureOptions &options)
{
    const QVector<FieldPlan> fields = plan(options);
    QByteArray out;
    // Only a size estimate to avoid repeated growth, at about 12 bytes a value.
    out.reserve(256 + options.rows * fields.size() * 12);

    out += "{\"caption\":\"Generated report\",\"fixHeader\":true,\"limited\":";
    out += options.limited ? "true" : "false";

    out += ",\"fields\":[";
    bool first = true;
    for (const FieldPlan &field : fields) {
        if (field.fieldType != 0)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendField(out, field, options);
    }
    // The plan puts all columns before all indicators, so reading the two arrays in turn gives the
    // fields in number order, the order of the row values.
    out += "],\"indicators\":[";
    first = true;
    for (const FieldPlan &field : fields) {
        if (field.fieldType == 0)
            continue;
        if (!first)
            out += ',';
        first = false;
        appendField(out, field, options);
    }

    out += "],\"joins\":{\"objects\":[";
    for (int id = 0; id < joinSize; ++id) {
        if (id)
            out += ',';
        out += "{\"id\":" + QByteArray::number(id) + ",\"name\":\"Object " + QByteArray::number(id) + "\"}";
    }

    // Returns true when no aggregator was written, which tells the caller whether a comma is
    // needed before its next entry.
    auto appendAggregators = [&out, &fields](bool totals) {
        bool firstAggregator = true;
        for (const FieldPlan &field : fields) {
            if (field.indicator < 0)
                continue;
            if (!firstAggregator)
                out += ',';
            firstAggregator = false;
            // Indicators 0 to 4 get the methods 1, 2, 3, 4 and 0 in their groups, then the cycle
            // repeats. The totals use method 1 throughout.
            const int method = totals ? 1 : (1 + field.indicator) % 5;
            out += "{\"field\":" + QByteArray::number(field.number) + ",\"method\":" + QByteArray::number(method)
                + '}';
        }
        return firstAggregator;
    };

    out += "]},\"groups\":[";
    for (int level = 0; level < options.levels; ++level) {
        if (level)
            out += ',';
        // The group and its field share one number, because the grouped columns come first in the
        // plan.
        out += "{\"group\":" + QByteArray::number(level) + ",\"field\":" + QByteArray::number(level)
            + ",\"aggregators\":[";
        appendAggregators(false);
        out += "]}";
    }

    out += "],\"results\":[";
    if (!appendAggregators(true))
        out += ',';
    out += "{\"field\":" + QByteArray::number(options.levels < int(fields.size()) ? options.levels : 0)
        + ",\"method\":0}";

    out += "],\"charts\":[";
    const int indicators = indicatorCount(options);
    for (int chart = 0; chart < options.charts; ++chart) {
        if (chart)
            out += ',';
        out += "{\"type\":" + QByteArray::number(chart % 7) + ",\"series\":" + QByteArray::number(chart % 2)
            + ",\"field\":";
        // A chart names its indicator by the result text, not by the field number.
        appendString(out, indicatorResult(chart % indicators));
        out += '}';
    }

    out += "],\"filter\":{\"Period\":\"01.12.2020 - 31.01.2021\"},\"table\":{\"visible\":true},\"values\":[";
    // Values are drawn row by row, so a document with more rows starts with the same rows as a
    // shorter one with otherwise equal options.
    Random random(options.seed);
    for (int row = 0; row < options.rows; ++row) {
        if (row)
            out += ',';
        out += '[';
        for (int i = 0; i < fields.size(); ++i) {
            if (i)
                out += ',';
            appendValue(out, fields.at(i), random);
        }
        out += ']';
    }
    out += "]}";
    return out;
}

} // namespace ReportFixture
