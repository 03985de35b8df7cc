/*
 * Reads JSON values strictly by type, without conversion: the text "true" is no boolean and "5" no
 * number, so both give the default.
 */
#include "reportjson.h"

#include <cmath>
#include <limits>

namespace ReportJson {

int toInt(const QJsonValue &value, int defaultValue)
{
    if (!value.isDouble())
        return defaultValue;
    const double number = value.toDouble();
    // JSON numbers arrive as doubles. 3.0 passes and gives 3, while 3.5 and 3000000000 give the
    // default; the range test must precede the cast, which is undefined for values that do not fit
    // an int.
    if (!std::isfinite(number) || std::floor(number) != number
        || number < double(std::numeric_limits<int>::min())
        || number > double(std::numeric_limits<int>::max()))
        return defaultValue;
    return int(number);
}

bool toBool(const QJsonValue &value, bool defaultValue)
{
    return value.isBool() ? value.toBool() : defaultValue;
}

QString toString(const QJsonValue &value, const QString &defaultValue)
{
    return value.isString() ? value.toString() : defaultValue;
}

QJsonArray toArray(const QJsonValue &value)
{
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonObject toObject(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QVariant toRawValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return value.toString();
    // Null, undefined, arrays and objects all end here.
    default:
        return QVariant();
    }
}

} // namespace ReportJson
