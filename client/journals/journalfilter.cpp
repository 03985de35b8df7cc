/*
 * Builds the SQL condition and the matching local filter of a journal page from its period, chosen
 * values and search text. buildJournalFilter() starts with the period, then walks choicesOf()
 * once, and each list feeds both sides: terms for the server and accepted numbers for pushed
 * events. The search text becomes a condition of its own over searchedColumns(). No state is kept
 * between calls.
 */
#include "journalfilter.h"

#include <QStringList>
#include <QVariantList>

namespace {

const QString filterTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

struct SChoice
{
    const char *list;
    const char *term; // "%1" is the key
};

// The posts and districts terms refer to persons, so the query that takes them must have that
// table in reach. A district key is compared with the owner in V_DistrictsInheritance, not with
// the person's district itself.
QVector<SChoice> choicesOf(JournalKind kind)
{
    switch (kind) {
    case JournalKind::Events:
        return {
            { "types", "SKUD_Events.[type] = %1" },
            { "directions", "SKUD_Events.[direction] = %1" },
            { "channels", "SKUD_Events.channel = %1" },
            { "devices", "SKUD_Events.device = %1" },
            { "persons", "SKUD_Events.person = %1" },
            { "posts", "persons.post = %1" },
            { "districts", "persons.district IN (SELECT district FROM V_DistrictsInheritance WHERE owner = %1)" },
            { "categories", "SKUD_Events.category = %1" },
        };
    case JournalKind::IntercomEvents:
        return {
            { "types", "INTERCOM_Events.[type] = %1" },
            { "devices", "INTERCOM_Events.device = %1" },
            { "persons", "INTERCOM_Events.person = %1" },
        };
    case JournalKind::Activity:
        break;
    }
    return {
        { "types", "operation = %1" },
        { "users", "user = %1" },
    };
}

QStringList searchedColumns(JournalKind kind)
{
    switch (kind) {
    case JournalKind::Events:
        return { "period", "person_name", "post_name", "district_name", "device_name", "channel_name", "body" };
    case JournalKind::IntercomEvents:
        return { "period", "abonent_name", "abonent_number", "abonent_host", "device_name", "device_host" };
    case JournalKind::Activity:
        break;
    }
    return { "period", "user_name", "section", "object_name" };
}

QString quoted(const QString &text)
{
    QString body = text;
    // O'Neil becomes 'O''Neil', so a quote in the text does not end the literal.
    body.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + body + QLatin1Char('\'');
}

} // namespace

QString journalPeriodCondition(JournalKind kind, const QDateTime &start, const QDateTime &end)
{
    const QString column = kind == JournalKind::Events ? QStringLiteral("SKUD_Events.period")
        : kind == JournalKind::IntercomEvents         ? QStringLiteral("INTERCOM_Events.period")
                                                      : QStringLiteral("timestamp");
    // Both bounds are formatted here from date-times: no operator text.
    return column + QStringLiteral(" >= ") + quoted(start.toString(filterTimeFormat)) + QStringLiteral(" AND ") + column
        + QStringLiteral(" <= ") + quoted(end.toString(filterTimeFormat));
}

QStringList journalChoiceLists(JournalKind kind)
{
    QStringList lists;
    for (const SChoice &choice : choicesOf(kind))
        lists << QLatin1String(choice.list);
    return lists;
}

SJournalFilter buildJournalFilter(JournalKind kind, const QDateTime &start, const QDateTime &end,
    const QString &search, const QVariantMap &choices)
{
    SJournalFilter result;
    // Nothing has been inserted yet, so both maps are empty. A valid start without choices differs
    // from this: it still fills in the keys.
    if (!start.isValid())
        return result;

    result.events.insert(QStringLiteral("start"), start);
    result.events.insert(QStringLiteral("end"), end);
    QStringList conditions { journalPeriodCondition(kind, start, end) };
    for (const SChoice &choice : choicesOf(kind)) {
        const QString list = QLatin1String(choice.list);
        QVariantList accepted;
        QStringList terms;
        const QVariantMap chosen = choices.value(list).toMap();
        // Only the keys count; the values stored under them are ignored.
        for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
            bool whole = false;
            const int key = it.key().toInt(&whole);
            // toInt() also fails on a number beyond the int range, so such a key is dropped too.
            if (!whole)
                continue;
            terms << QString::fromLatin1(choice.term).arg(key);
            accepted << key;
        }
        // The brackets are needed because AND binds tighter than OR. Keys 2 and 16 in "types" give
        // (SKUD_Events.[type] = 16 OR SKUD_Events.[type] = 2), since the map sorts its keys as
        // text.
        if (!terms.isEmpty())
            conditions << QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        // Inserted even when empty, so each list name is present; an empty list adds no server
        // condition.
        result.events.insert(list, accepted);
    }

    const QString upper = search.toUpper();
    QString searchCondition;
    if (!search.isEmpty()) {
        // Both sides of LIKE are upper-cased, which makes the search ignore case: o'n becomes
        // '%O''N%'.
        const QString pattern = quoted(QLatin1Char('%') + upper + QLatin1Char('%'));
        QStringList terms;
        for (const QString &column : searchedColumns(kind))
            terms << QStringLiteral("upperCase(") + column + QStringLiteral(") LIKE ") + pattern;
        searchCondition = QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }

    result.server = {
        { QStringLiteral(":filter"), conditions.join(QStringLiteral(" AND ")) },
        { QStringLiteral(":search"), searchCondition },
        { QStringLiteral(":search_str"), upper },
        { QStringLiteral(":finish"), end.toString(filterTimeFormat) },
    };
    return result;
}
