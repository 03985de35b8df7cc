#pragma once
#include <QColor>
#include <QVariantHash>

// The code tables of the three journals: what the operator sees of a code
// (an icon, a translated text, a status colour). Each row's text is a
// translation key of its model's context.

// One row of a code table.
struct SJournalCode
{
    int code = 0;
    const char *icon = nullptr; // file name under the table's icon folder
    const char *text = nullptr; // translation key
    const char *color = nullptr; // "#RRGGBB"
};

// Access event types 1 to 41; any other code: the unknown type (context CEventsModel).
const SJournalCode &accessEventType(int code);
// Direction 1 the entry, any other value the exit (context CEventsModel).
const SJournalCode &accessDirection(int direction);
// Intercom event types 1 to 10; any other code: the unknown type (context CIntercomEventsModel).
const SJournalCode &intercomEventType(int code);
// Operator activity operations; null for a code outside the table (context CActivityModel).
const SJournalCode *activityOperationCode(int code);

// {"icon": the resource path (":/Images/Icons/" + folder + the row's icon),
// "text": the row's text translated in `context`, "color": the colour}.
QVariantHash journalCodeParams(const SJournalCode &row, const char *context, const char *folder);
