/*
 * Turns raw report values into typed ones, and typed ones into text. selectOperations picks a
 * converter and a formatter from the value type, and convert and format call through those
 * pointers, so it must run again after the type changes, as it does in fromJson. A formatter
 * expects what its own converter returned. Unreadable input gives a neutral value, such as 0 or an
 * invalid date, and no error.
 */
#include "creportfield.h"

#include "creportstyle.h"
#include "reportjson.h"
#include "reportvalue.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// The nearest integer to a real number, 0 where there is none.
qint64 nearestInteger(double number)
{
    return saturatingRound(number);
}

// A real is rounded but a text must be a decimal integer as a whole: the number 7.6 gives 8, while
// the text "7.6" fails to parse and gives 0.
qint64 toInteger(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return nearestInteger(value.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const qint64 number = value.toString().toLongLong(&ok, 10);
        return ok ? number : 0;
    }
    default:
        return isReportNumber(value) ? value.toLongLong() : 0;
    }
}

// With no AP in the pattern, hh runs from 00 to 23.
const QString dateTimeFormat = QStringLiteral("dd.MM.yyyy hh:mm:ss");
const QString dateFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

CReportField::CReportField(int number, const QString &name, int width)
    : m_number(number)
    , m_name(name)
    , m_width(width)
    , m_color(gStyle->cellBackgroundColor())
    , m_headerRect(0, 0, width, 0)
{
    selectOperations();
}

// A field is created in every case, with the fallbacks below standing in for missing keys; the
// caller receives the new object and has to free it.
CReportField *CReportField::fromJson(int index, const QString &section, const QJsonObject *document)
{
    using namespace ReportJson;
    const QJsonArray array = toArray(document->value(section));
    const QJsonObject object = toObject(array.at(index));

    auto *field = new CReportField(toInt(object.value(QLatin1String("field")), 0), QString(), 100);
    field->m_name = toString(object.value(QLatin1String("name")));
    field->m_definition = toString(object.value(QLatin1String("result")));
    field->m_fieldType = toInt(object.value(QLatin1String("fieldType")), 0);
    field->m_valueType = toInt(object.value(QLatin1String("valueType")), String);
    field->m_width = toInt(object.value(QLatin1String("width")), 100);
    field->m_color = QColor(toString(object.value(QLatin1String("color")), QStringLiteral("#ffffff")));
    field->m_sorted = toBool(object.value(QLatin1String("sortment")), false);
    field->m_sortOrder = toInt(object.value(QLatin1String("sortOrder")), 0);
    // The constructor chose the operations before the value type was read, so they are chosen
    // again here.
    field->selectOperations();

    const QString join = toString(object.value(QLatin1String("join")));
    const QJsonObject joins = toObject(document->value(QLatin1String("joins")));
    // The join is taken only when the document has a list under that name. An empty list still
    // counts as a join, and each id then formats as an empty text.
    if (!join.isEmpty() && joins.contains(join)) {
        field->m_hasJoin = true;
        field->m_join.clear();
        const QJsonArray entries = toArray(joins.value(join));
        for (const QJsonValue &entry : entries) {
            const QJsonObject item = toObject(entry);
            // When an id is repeated, the later name replaces the earlier one.
            field->m_join.insert(toInt(item.value(QLatin1String("id")), 0),
                                 toString(item.value(QLatin1String("name"))));
        }
    }
    return field;
}

void CReportField::selectOperations()
{
    switch (m_valueType) {
    case Object:
        m_convert = &CReportField::convertToObject;
        m_format = &CReportField::formatAsObject;
        break;
    case Bool:
        m_convert = &CReportField::convertToBool;
        m_format = &CReportField::formatAsBool;
        break;
    case Int:
        m_convert = &CReportField::convertToInt;
        m_format = &CReportField::formatAsInt;
        break;
    case Double:
        m_convert = &CReportField::convertToDouble;
        m_format = &CReportField::formatAsDouble;
        break;
    case DateTime:
        m_convert = &CReportField::convertToDateTime;
        m_format = &CReportField::formatAsDateTime;
        break;
    case Date:
        m_convert = &CReportField::convertToDate;
        m_format = &CReportField::formatAsDate;
        break;
    case Time:
        m_convert = &CReportField::convertToTime;
        m_format = &CReportField::formatAsTime;
        break;
    default: // text, and codes the client does not know
        m_convert = &CReportField::convertToString;
        m_format = &CReportField::formatAsString;
        break;
    }
}

QVariant CReportField::convert(const QVariant &raw) const
{
    return (this->*m_convert)(raw);
}

QString CReportField::format(const QVariant &value) const
{
    return (this->*m_format)(value);
}

QVariant CReportField::emptyValue() const
{
    switch (m_valueType) {
    case Int:
        return qint64(0);
    case Double:
        return 0.0;
    case DateTime:
        return QDateTime();
    case Date:
        return QDate();
    // The other types start from an invalid value. An aggregate cell passes it through convert,
    // which makes it 0 for Object and Time, false for Bool and an empty text for String.
    default:
        return QVariant();
    }
}

QString CReportField::durationText(qint64 seconds)
{
    // Hours and minutes of the magnitude, both divisions truncating; a minus
    // sign only where they show something, so -5 s is 0:00 as 5 s is.
    const quint64 magnitude = seconds < 0 ? 0 - quint64(seconds) : quint64(seconds);
    // The magnitude is unsigned because the lowest qint64 has no positive counterpart. For 3725 s
    // this gives 1 hour, the remaining 125 s give 2 minutes, and the text is 1:02; for -3725 s it
    // is -1:02.
    const quint64 hours = magnitude / 3600;
    const quint64 minutes = (magnitude % 3600) / 60;
    QString text;
    if (seconds < 0 && (hours || minutes))
        text += QLatin1Char('-');
    text += QString::number(hours);
    text += QLatin1Char(':');
    if (minutes < 10)
        text += QLatin1Char('0');
    text += QString::number(minutes);
    return text;
}

QVariant CReportField::convertToObject(const QVariant &raw) const
{
    return toInteger(raw);
}

QVariant CReportField::convertToString(const QVariant &raw) const
{
    if (raw.userType() == QMetaType::QString)
        return raw;
    return raw.toString();
}

QVariant CReportField::convertToBool(const QVariant &raw) const
{
    if (!raw.isValid() || raw.isNull())
        return false;
    if (raw.userType() == QMetaType::QString) {
        const QString text = raw.toString();
        // Any text but these counts as true, "0.0" included, since it is compared as text and not
        // read as a number.
        return !(text.isEmpty() || text == QLatin1String("0")
                 || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }
    // A real is compared as a real: 0.4 is true, whereas toLongLong would round it to 0 and make
    // it false.
    if (raw.userType() == QMetaType::Double || raw.userType() == QMetaType::Float)
        return raw.toDouble() != 0.0;
    return isReportNumber(raw) && raw.toLongLong() != 0;
}

QVariant CReportField::convertToInt(const QVariant &raw) const
{
    return toInteger(raw);
}

QVariant CReportField::convertToDouble(const QVariant &raw) const
{
    if (raw.userType() == QMetaType::Double)
        return raw;
    if (raw.userType() == QMetaType::QString) {
        bool ok = false;
        const double number = raw.toString().toDouble(&ok);
        return ok ? number : 0.0;
    }
    return isReportNumber(raw) ? raw.toDouble() : 0.0;
}

QVariant CReportField::convertToDateTime(const QVariant &raw) const
{
    switch (raw.userType()) {
    case QMetaType::QDateTime:
        return raw;
    case QMetaType::QDate:
        // startOfDay gives the first moment of the day in local time, which is later than 00:00
        // where a clock change skips midnight.
        return QDateTime(raw.toDate().startOfDay());
    case QMetaType::QString:
        // A text that is not an ISO date and time gives an invalid value, which formatAsDateTime
        // shows as an empty text.
        return QDateTime::fromString(raw.toString(), Qt::ISODate);
    default:
        return QDateTime();
    }
}

QVariant CReportField::convertToDate(const QVariant &raw) const
{
    switch (raw.userType()) {
    case QMetaType::QDate:
        return raw;
    case QMetaType::QDateTime:
        return raw.toDateTime().date();
    case QMetaType::QString: {
        const QString text = raw.toString();
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // A text refused as a plain date is tried as a date with time, of which the day is kept;
        // if that fails too, the date is invalid.
        return date.isValid() ? date : QDateTime::fromString(text, Qt::ISODate).date();
    }
    default:
        return QDate();
    }
}

QVariant CReportField::convertToTime(const QVariant &raw) const
{
    if (raw.userType() == QMetaType::LongLong)
        return raw;
    // A whole number of seconds as a number: its text would take the
    // exponent form from a million seconds on.
    if (raw.userType() == QMetaType::Double) {
        const double number = raw.toDouble();
        // A fraction is not rounded but refused: 90.0 gives 90 and 90.5 gives 0.
        return std::floor(number) == number ? nearestInteger(number) : qint64(0);
    }
    const QString text = raw.toString();
    bool ok = false;
    // The colon decides the unit: "90" is 90 seconds, while "1:30" is hours and minutes, 5400
    // seconds.
    if (!text.contains(QLatin1Char(':'))) {
        const qint64 seconds = text.toLongLong(&ok, 10);
        return ok ? seconds : qint64(0);
    }
    const QStringList parts = text.split(QLatin1Char(':'));
    auto part = [&parts](int n) {
        bool partOk = false;
        const qint64 number = parts.at(n).toLongLong(&partOk, 10);
        return partOk ? number : qint64(0);
    };
    // At least one colon is present here, so parts 0 and 1 exist and only the third needs a check.
    // "1:02:05" gives 3600 + 120 + 5 = 3725. An unreadable part counts as 0, and parts after the
    // third are ignored. The saturating helpers are there because the numbers come from text and
    // may be too large to multiply.
    qint64 seconds = saturatingAdd(saturatingMultiply(part(0), 3600), saturatingMultiply(part(1), 60));
    if (parts.size() >= 3)
        seconds = saturatingAdd(seconds, part(2));
    return seconds;
}

QString CReportField::formatAsObject(const QVariant &value) const
{
    if (!m_hasJoin)
        return QString();
    // An id that the join does not list gives an empty text.
    return m_join.value(value.toLongLong());
}

QString CReportField::formatAsString(const QVariant &value) const
{
    return value.toString();
}

QString CReportField::formatAsBool(const QVariant &value) const
{
    return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
}

QString CReportField::formatAsInt(const QVariant &value) const
{
    return QString::number(value.toLongLong());
}

QString CReportField::formatAsDouble(const QVariant &value) const
{
    // Six significant digits are kept, with an exponent for large numbers: 0.5 stays 0.5 and
    // 1234567 becomes 1.23457e+06. The cell's value keeps its full precision.
    return QString::number(value.toDouble(), 'g', 6);
}

QString CReportField::formatAsDateTime(const QVariant &value) const
{
    const QDateTime dateTime = value.toDateTime();
    return dateTime.isValid() ? dateTime.toString(dateTimeFormat) : QString();
}

QString CReportField::formatAsDate(const QVariant &value) const
{
    const QDate date = value.toDate();
    return date.isValid() ? date.toString(dateFormat) : QString();
}

QString CReportField::formatAsTime(const QVariant &value) const
{
    // The seconds do not show, so different values can share a text: 3720 and 3725 both give 1:02.
    // Comparisons need the value, not the text.
    return durationText(value.toLongLong());
}
