#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

// Typed reads of the report document: a key that is absent, or whose value
// has another JSON type than asked for, gives the default. An integer must be
// a JSON number without a fractional part that fits an int.
namespace ReportJson {
int toInt(const QJsonValue &value, int defaultValue);
bool toBool(const QJsonValue &value, bool defaultValue);
QString toString(const QJsonValue &value, const QString &defaultValue = QString());
QJsonArray toArray(const QJsonValue &value);
QJsonObject toObject(const QJsonValue &value);

// A raw row value: JSON null gives no value, numbers reals, strings texts,
// booleans booleans; arrays and objects give no value.
QVariant toRawValue(const QJsonValue &value);
} // namespace ReportJson
