/*
 * Builds report cells while sharing converted values and texts. A raw value goes by its type to a
 * table of its field; the first meeting converts and formats it through the field, and later ones
 * reuse the stored pair, whose string data Qt shares implicitly. Valid values of other types get a
 * cell that converts on its own.
 */
#include "creportcellcache.h"

#include "creportdataitem.h"
#include "creportfield.h"

#include <cstring>

namespace {
template<class Entries, class Key, class Make>
CReportDataItem *shared(Entries &entries, const Key &key, CReportField *field, int limit, Make make)
{
    auto found = entries.constFind(key);
    if (found == entries.constEnd()) {
        // A full table still serves the keys it holds; a new key is converted for this cell alone,
        // so a table stops growing at 65536 entries.
        if (entries.size() >= limit) {
            const auto made = make();
            return new CReportDataItem(field, made.value, made.text);
        }
        found = entries.insert(key, make());
    }
    return new CReportDataItem(field, found.value().value, found.value().text);
}
} // namespace

CReportDataItem *CReportCellCache::makeItem(int slot, const QVariant &raw, CReportField *field)
{
    if (slot < 0)
        return new CReportDataItem(raw, field);
    if (slot >= m_fields.size())
        m_fields.resize(slot + 1);
    FieldEntries &entries = m_fields[slot];
    const auto make = [&raw, field] {
        Entry entry;
        entry.value = field->convert(raw);
        entry.text = field->format(entry.value);
        return entry;
    };
    switch (raw.userType()) {
    case QMetaType::QString:
        return shared(entries.texts, raw.toString(), field, limit, make);
    case QMetaType::Double: {
        const double number = raw.toDouble();
        // The key is the bit pattern, so 0.0 and -0.0 have separate entries and a NaN finds its
        // own again, which == would not allow.
        quint64 bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return shared(entries.numbers, bits, field, limit, make);
    }
    case QMetaType::Bool: {
        const int flag = raw.toBool() ? 1 : 0;
        if (!entries.hasFlag[flag]) {
            entries.flags[flag] = make();
            entries.hasFlag[flag] = true;
        }
        return new CReportDataItem(field, entries.flags[flag].value, entries.flags[flag].text);
    }
    default:
        if (raw.isValid())
            return new CReportDataItem(raw, field);
        if (!entries.hasNone) {
            entries.none = make();
            entries.hasNone = true;
        }
        return new CReportDataItem(field, entries.none.value, entries.none.text);
    }
}
