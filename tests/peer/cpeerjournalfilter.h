#pragma once
#include <QHash>
#include <QList>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// A journal map's condition as the test server reads ":filter" and ":search":
// comparisons of a column with a literal (period bounds, codes and ids),
// disjunctions and conjunctions in parentheses, LIKE on a column or on
// upperCase(column), and the district sub-select
//   column IN (SELECT district FROM V_DistrictsInheritance WHERE owner = K).
// The text is parsed and the condition applied to rows held in memory; it is
// never executed. Text outside that grammar is refused with a reason.
class CPeerJournalFilter
{
public:
    // Column names resolve against the section's fields: "table.column" and
    // "[column]" drop their decoration, "timestamp" is "period", and a
    // reference column names its "_id" field.
    static CPeerJournalFilter parse(const QString &text, const QStringList &fields, QString *error);

    bool isEmpty() const { return !root; }
    // Owner district to the districts the server lists for it; an owner not
    // given lists itself.
    bool accepts(const QVariantMap &row, const QHash<int, QList<int>> &inheritance) const;

    struct Node;

private:
    QSharedPointer<const Node> root;
};
