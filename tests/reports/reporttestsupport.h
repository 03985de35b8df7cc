#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

class CReportField;
class CReportUniqueIndex;

namespace ReportTest {
// A field read from one field object, as the parser reads it.
CReportField *fieldFromJson(const QJsonObject &object, const QJsonObject &joins = QJsonObject());
CReportField *fieldOfType(int valueType);

// The shown texts of a node list's group cells after sorting them as the
// engine does.
QStringList sortedTexts(const QList<CReportUniqueIndex *> &nodes);
QStringList texts(const QList<CReportUniqueIndex *> &nodes);
} // namespace ReportTest

namespace ReportTest {
// A document of one sorted text level whose values mix dd.MM.yyyy dates,
// date-shaped texts that are no dates, numbers and other texts.
QByteArray mixedKeyDocument();
} // namespace ReportTest
