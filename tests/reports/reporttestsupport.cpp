/*
 * Helpers that build single fields from small JSON objects, read the shown texts of group nodes
 * before or after sorting, and write a document full of awkward sort keys. They go through the
 * engine's own reading and sorting code, so the tests see its real behaviour.
 */
#include "reporttestsupport.h"

#include "creportdataitem.h"
#include "creportfield.h"
#include "creportgroup.h"
#include "creportuniqueindex.h"
#include "csortindex.h"

#include <QJsonArray>

namespace ReportTest {

// Wraps the object in a document with a one-entry fields array, which is why index 0 is asked for.
// The result is a plain pointer that the caller has to free.
CReportField *fieldFromJson(const QJsonObject &object, const QJsonObject &joins)
{
    const QJsonObject document{{"fields", QJsonArray{object}}, {"joins", joins}};
    return CReportField::fromJson(0, QStringLiteral("fields"), &document);
}

CReportField *fieldOfType(int valueType)
{
    return fieldFromJson(QJsonObject{{"field", 0}, {"valueType", valueType}});
}

QStringList texts(const QList<CReportUniqueIndex *> &nodes)
{
    QStringList shown;
    // Each node is asked for the cell of its own group's field, so nodes of different levels may
    // stand in one list.
    for (CReportUniqueIndex *node : nodes)
        shown << node->item(node->group()->field()->index())->text();
    return shown;
}

// The nodes are wrapped for sorting and unwrapped afterwards, so the caller's list keeps its
// order.
QStringList sortedTexts(const QList<CReportUniqueIndex *> &nodes)
{
    QList<CSortIndex> indexes;
    for (CReportUniqueIndex *node : nodes)
        indexes << CSortIndex(node);
    CSortIndex::sort(indexes);
    QList<CReportUniqueIndex *> sorted;
    for (const CSortIndex &index : indexes)
        sorted << index.node();
    return texts(sorted);
}

} // namespace ReportTest

namespace ReportTest {

// The keys go into the JSON unescaped, so a new one must hold no quote or backslash.
QByteArray mixedKeyDocument()
{
    const QStringList keys{
        "31.12.2020", "01.01.2021", "02.01.2021", "15.06.1999", "29.02.2020", "01.01.2021x", "1x", "10", "2",
        "1", "ab.cd.efgh", "99.99.9999", "00.00.0000", "3l.12.2020", "", " ", "a", "A", "b", "B", "zeta",
        "Zeta", "12.12.12.12", "12.12", ".........."
        , "31.12.2020 23:59:59", "01:30", "10:00", "2:00", "-1", "+1", "\u0416", "\u0436", "\u00e9t\u00e9"};
    QByteArray rows;
    // Runs on through both rounds. The 34 listed keys use 0 to 33, so the second round starts with
    // "34.06.2004", which is no date, and reaches the valid "04.02.2014" at 44.
    int n = 0;
    for (int round = 0; round < 2; ++round) {
        for (const QString &key : keys) {
            // The second round adds more date-shaped keys, valid and not.
            const QString value = round == 0 ? key : QStringLiteral("%1.%2.20%3").arg(n % 40, 2, 10, QChar('0'))
                                                         .arg(n % 14, 2, 10, QChar('0')).arg(n % 30, 2, 10, QChar('0'));
            if (!rows.isEmpty())
                rows += ',';
            rows += "[\"" + value.toUtf8() + "\"," + QByteArray::number((n * 7) % 11) + ']';
            ++n;
        }
    }
    return R"({"fields":[{"field":0,"valueType":1,"sortment":true}],)"
           R"("indicators":[{"field":1,"fieldType":1,"valueType":3,"sortment":true,"sortOrder":1}],)"
           R"("groups":[{"group":0,"field":0,"aggregators":[{"field":1,"method":1}]}],"values":[)"
        + rows + "]}";
}

} // namespace ReportTest
