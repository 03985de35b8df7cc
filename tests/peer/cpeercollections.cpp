/*
 * Serves two stored sections as binary record lists when a request names them with the suffix
 * "New", and completes change events of the same sections. A request passes through handles, then
 * select, which reads the rows into records and serialises them. Lists and events share the same
 * helpers for flags and parent, so both describe a row alike. select does not check the name
 * again, so handles has to accept the request first.
 */
#include "cpeercollections.h"

#include <QDataStream>

namespace {

const QByteArray selectFunction = "selectData(section, params)";
const QString selectionSuffix = QStringLiteral("New");
const QString personsSection = QStringLiteral("Persons");

void prepare(QDataStream &stream)
{
    // Version and byte order decide how strings and numbers are laid out, so each stream is set up
    // here before its first write.
    stream.setVersion(18);
    stream.setByteOrder(QDataStream::BigEndian);
}

bool isCollectionSection(const QString &section)
{
    return section == personsSection || section == QLatin1String("Districts");
}

int parentOf(const QString &section, const QVariantMap &row)
{
    // A person's parent is the district when the row has one. Otherwise parent_id is used, and a
    // missing value gives 0.
    if (section == personsSection && row.contains("district_id"))
        return row.value("district_id").toInt();
    return row.value("parent_id").toInt();
}

// The row's flags text, its third digit the archive flag where the section keeps one.
QString flagsText(const CPeerSectionStore::Section &section, const QVariantMap &row)
{
    QString text = row.value("flags").toString();
    // The padding ensures that a third digit exists: flags "1" on an archived row becomes "100"
    // and then "101". Without an archive field the text stays as stored.
    if (section.fields.contains("archive")) {
        while (text.size() < 3)
            text.append('0');
        text[2] = row.value("archive").toBool() ? '1' : '0';
    }
    return text;
}

} // namespace

bool CPeerCollections::handles(
    const QByteArray &function, const QVariantMap &params, const CPeerSectionStore &store)
{
    if (function != selectFunction)
        return false;
    const QString selection = params.value("section").toString();
    if (!selection.endsWith(selectionSuffix))
        return false;
    // "PersonsNew" loses its last three characters and becomes "Persons".
    const QString section = selection.left(selection.size() - selectionSuffix.size());
    return isCollectionSection(section) && store.hasSection(section);
}

CPeerSectionStore::Answer CPeerCollections::select(const CPeerSectionStore &store, const QVariantMap &params)
{
    const QString selection = params.value("section").toString();
    const QString section = selection.left(selection.size() - selectionSuffix.size());
    return CPeerSectionStore::reply(QByteArray(), body(records(store, section)));
}

QVector<CPeerCollections::Record> CPeerCollections::records(const CPeerSectionStore &store, const QString &name)
{
    const CPeerSectionStore::Section section = store.section(name);
    QVector<Record> result;
    result.reserve(section.rows.size());
    for (const QVariantMap &row : section.rows) {
        Record record;
        record.id = row.value("id").toInt();
        record.name = row.value("name").toString();
        record.description = row.value("descriptor").toString();
        record.parent = parentOf(name, row);
        const QString flags = flagsText(section, row);
        // One byte per digit; any other character becomes 0 so that later flags keep their
        // positions.
        for (const QChar digit : flags)
            record.flags.append(quint8(digit.isDigit() ? digit.digitValue() : 0));
        result.append(record);
    }
    return result;
}

QByteArray CPeerCollections::recordBytes(const Record &record)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepare(stream);
    stream << qint32(record.id) << record.name << record.description << qint32(record.parent)
           << quint32(record.flags.size());
    for (quint8 flag : record.flags)
        stream << flag;
    return bytes;
}

QByteArray CPeerCollections::body(const QVector<Record> &records)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepare(stream);
    stream << quint32(records.size());
    // Written as a byte array, so each record is preceded by its length in bytes.
    for (const Record &record : records)
        stream << recordBytes(record);
    return bytes;
}

void CPeerCollections::complete(const CPeerSectionStore &store, QList<CPeerSectionStore::Event> *events)
{
    if (!events)
        return;
    for (CPeerSectionStore::Event &event : *events) {
        const QString operation = event.map.value("operation").toString();
        if (!isCollectionSection(event.section) || (operation != "insert" && operation != "update"))
            continue;
        // Values come from the store, so the change must already be applied there. An event whose
        // row is not found stays as it is.
        const CPeerSectionStore::Section section = store.section(event.section);
        const int id = event.map.value("id").toInt();
        for (const QVariantMap &row : section.rows) {
            if (row.value("id").toInt() != id)
                continue;
            event.map.insert("name", row.value("name").toString());
            event.map.insert("descriptor", row.value("descriptor").toString());
            event.map.insert("flags", flagsText(section, row));
            event.map.insert("parent_id", row.value("parent_id"));
            if (event.section == personsSection)
                event.map.insert("district_id", parentOf(event.section, row));
            break;
        }
    }
}
