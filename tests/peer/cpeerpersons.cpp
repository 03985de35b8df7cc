/*
 * Turns a table of text cells into person records, using one field code per column. load reads the
 * cells of a row by those codes, looks up or makes the district and post they name, and gathers
 * the person under the keys the section holds. The persons are then inserted together in one call,
 * after the links they refer to exist. Inserts go through the store's own answer function with the
 * caller's event list.
 */
#include "cpeerpersons.h"

#include "cpeercollections.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStringList>
#include <QVector>

namespace {

const int badLoadParams = 0x1000007;
const QByteArray importFunction = "loadPersons(params)";
const QByteArray importInsert = "insertData(section, params)";
const QString importSection = QStringLiteral("Persons");

// The values are the codes a client sends, so the order of the names matters: they run from 2 for
// FullName to 8 for Phone.
enum ImportField { FullName = 2, LastName, FirstName, Patronymic, Post, District, Phone };

// Text that is not a JSON array gives an empty one, which load refuses.
QJsonArray importedArray(const QVariant &text)
{
    return QJsonDocument::fromJson(text.toString().toUtf8()).array();
}

// The id of the section's record of that name; with `create`, a new record
// of that name when none is held; 0 otherwise.
int importedLinkId(CPeerSectionStore &store, const QString &section, const QString &name, bool create,
    const QVariantMap &extra, QList<CPeerSectionStore::Event> *events)
{
    if (name.isEmpty() || !store.hasSection(section))
        return 0;
    for (const QVariantMap &row : store.section(section).rows) {
        // Only the held name is trimmed here; load has already trimmed the cell. The match is
        // case-sensitive and the first one wins.
        if (row.value("name").toString().trimmed() == name)
            return row.value("id").toInt();
    }
    if (!create)
        return 0;
    QVariantMap written = extra;
    written.insert(":name", name);
    const CPeerSectionStore::Answer answer = store.answer(importInsert,
        { { "section", section }, { "params", CConverter::array(TParams { written }) } }, events);
    if (answer.tag != "RPL")
        return 0;
    // Relies on the store adding an inserted record at the end of the section.
    return store.section(section).rows.last().value("id").toInt();
}

// The name of the section's record of that id; empty when none is held.
QString importedLinkName(const CPeerSectionStore &store, const QString &section, int id)
{
    for (const QVariantMap &row : store.section(section).rows) {
        if (row.value("id").toInt() == id)
            return row.value("name").toString();
    }
    return QString();
}

// The written keys that the section holds: its fields, and its link columns
// by name; a link is written to its id field wherever the section has one.
QVariantMap importedKeys(const CPeerSectionStore::Section &section, const QVariantMap &map)
{
    QVariantMap held;
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QString field = it.key().mid(1);
        // The id field takes precedence: ":district" becomes ":district_id" where the section has
        // "district_id", and stays ":district" where it has just "district". A key that fits
        // neither is dropped.
        if (section.fields.contains(field + "_id"))
            held.insert(":" + field + "_id", it.value());
        else if (section.fields.contains(field))
            held.insert(it.key(), it.value());
    }
    return held;
}

} // namespace

bool CPeerPersons::handles(const QByteArray &function)
{
    return function == importFunction;
}

CPeerSectionStore::Answer CPeerPersons::load(
    CPeerSectionStore &store, const QVariantMap &params, QList<CPeerSectionStore::Event> *events)
{
    const QVariantMap map = CPeerSectionStore::paramsList(params.value("params").toByteArray()).value(0);
    const QJsonArray rows = importedArray(map.value("content"));
    const QJsonArray rules = importedArray(map.value("rules"));
    if (!store.hasSection(importSection) || rows.isEmpty() || rules.isEmpty())
        return CPeerSectionStore::error(badLoadParams, "No persons to load");
    const bool create = map.value("create").toBool();
    const int district = map.value("district").toInt();
    TParams persons;
    // Row 0 is the header. A table with nothing else inserts no one and still gets a normal reply.
    for (int r = 1; r < rows.size(); ++r) {
        const QJsonArray cells = rows.at(r).toArray();
        QVector<QString> name(3); // last, first and patronymic name
        QString post;
        QString districtName;
        QString phone;
        // Stops at the shorter of the two lists, so cells without a rule and rules without a cell
        // are passed over.
        for (int c = 0; c < rules.size() && c < cells.size(); ++c) {
            // Only JSON strings are read: a cell holding a bare number comes out empty. The codes
            // are the reverse, as a code in quotes reads as 0 and its column is skipped.
            const QString cell = cells.at(c).toString().trimmed();
            switch (rules.at(c).toInt()) {
            case FullName: {
                // Words after the second all go to the patronymic: "A B C D" gives last name A,
                // first name B and patronymic "C D". Missing words stay empty. Where several
                // columns set the same part, the rightmost wins.
                const QStringList parts = cell.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
                name[0] = parts.value(0);
                name[1] = parts.value(1);
                name[2] = parts.mid(2).join(' ');
                break;
            }
            case LastName: name[0] = cell; break;
            case FirstName: name[1] = cell; break;
            case Patronymic: name[2] = cell; break;
            case Post: post = cell; break;
            case District: districtName = cell; break;
            case Phone: phone = cell; break;
            default: break;
            }
        }
        // Blank parts are filtered out before joining, so a missing first name does not leave two
        // spaces.
        const QString full = QStringList { name[0], name[1], name[2] }.filter(QRegularExpression("\\S")).join(' ');
        // Skipped before the lookups below, so that a row without a name makes no district or
        // post.
        if (full.isEmpty())
            continue;
        const int named = importedLinkId(store, QStringLiteral("Districts"), districtName, create,
            { { ":type", 3 }, { ":parent", district > 0 ? QVariant(district) : QVariant() } }, events);
        const int postId = importedLinkId(store, QStringLiteral("Posts"), post, create, {}, events);
        // The row's own district goes before the one given for the whole import; both may be 0.
        const int districtId = named > 0 ? named : district;
        // The names of the links as a select shows them.
        QVariantMap person { { ":name", full }, { ":lastname", name[0] }, { ":firstname", name[1] },
            { ":patronymic", name[2] }, { ":phone", phone }, { ":district", districtId },
            { ":district_name", importedLinkName(store, QStringLiteral("Districts"), districtId) } };
        if (postId > 0) {
            person.insert(":post", postId);
            person.insert(":post_name", importedLinkName(store, QStringLiteral("Posts"), postId));
        }
        persons.append(importedKeys(store.section(importSection), person));
    }
    if (!persons.isEmpty()) {
        const CPeerSectionStore::Answer answer = store.answer(importInsert,
            { { "section", importSection }, { "params", CConverter::array(persons) } }, events);
        // A refusal goes back to the caller as it is. Districts and posts made for the rows above
        // are not taken back here.
        if (answer.tag != "RPL")
            return answer;
    }
    CPeerCollections::complete(store, events);
    return CPeerSectionStore::reply({}, {});
}
