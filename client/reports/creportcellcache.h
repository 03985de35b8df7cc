#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

class CReportDataItem;
class CReportField;

// The converted values and texts of the raw values one parse has met, per
// field: a report repeats most of its values (names, dates, flags, groups),
// and every repeat then shares one value and one text instead of converting
// and formatting again. Used by one parse in one thread.
class CReportCellCache
{
public:
    // A cell of the field made from the raw value; `slot` numbers the field
    // within the parse, the same for the same field every time.
    CReportDataItem *makeItem(int slot, const QVariant &raw, CReportField *field);

private:
    struct Entry
    {
        QVariant value;
        QString text;
    };
    struct FieldEntries
    {
        QHash<QString, Entry> texts;
        QHash<quint64, Entry> numbers;
        Entry flags[2];
        bool hasFlag[2] = { false, false };
        Entry none;
        bool hasNone = false;
    };
    // Distinct values kept per field; the values beyond are converted each time.
    static const int limit = 1 << 16;

    QVector<FieldEntries> m_fields;
};
