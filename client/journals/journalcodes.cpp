/*
 * Turns the numeric codes of access, intercom and operator events into an icon, a text and a
 * colour. The access, intercom and activity lookups scan their constant tables through find(); the
 * first two replace a miss with an unknown row, the third passes the null on, and a direction is
 * chosen by one comparison. journalCodeParams() then turns a row into values for display, and the
 * text is translated at that point, not when the tables are built. The tables are constant, so
 * returned references and pointers stay valid while the program runs.
 */
#include "journalcodes.h"

#include <QCoreApplication>

namespace {

// Colours stay text here and are parsed into a QColor only in journalCodeParams(), so the rows
// below hold plain pointers to these shared constants.
const char green[] = "#339966";
const char orange[] = "#EE7E4E";
const char brown[] = "#B8623D";
// Used by the two unknown rows only, so grey tells an unlisted code from the listed ones.
const char grey[] = "#CDCBC6";

// QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools under
// the given context. The same context has to be passed to journalCodeParams(), or the lookup
// misses and the untranslated text is shown. Rows are matched by their code field, not by
// position. Icons may repeat: EventBlocked.svg serves 8, 11 and 17.
const SJournalCode accessTypes[] = {
    { 1, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Normal passage"), green },
    { 2, "EventRegime.svg", QT_TRANSLATE_NOOP("CEventsModel", "Regime violation"), orange },
    { 3, "EventUnknown.svg", QT_TRANSLATE_NOOP("CEventsModel", "Unknown key"), orange },
    { 4, "EventOperator.svg", QT_TRANSLATE_NOOP("CEventsModel", "Operator opening"), green },
    { 5, "EventButton.svg", QT_TRANSLATE_NOOP("CEventsModel", "Exit button opening"), green },
    { 6, "EventLeftOpen.svg", QT_TRANSLATE_NOOP("CEventsModel", "Door is left open"), orange },
    { 7, "EventCracked.svg", QT_TRANSLATE_NOOP("CEventsModel", "Door cracked"), brown },
    { 8, "EventBlocked.svg", QT_TRANSLATE_NOOP("CEventsModel", "Door blocked"), brown },
    { 9, "EventAntipassback.svg", QT_TRANSLATE_NOOP("CEventsModel", "Antipassback"), orange },
    { 10, "EventScript.svg", QT_TRANSLATE_NOOP("CEventsModel", "Script work"), green },
    { 11, "EventBlocked.svg", QT_TRANSLATE_NOOP("CEventsModel", "Pass in block mode"), brown },
    { 12, "EventScript.svg", QT_TRANSLATE_NOOP("CEventsModel", "Replacing the device"), brown },
    { 13, "EventCracked.svg", QT_TRANSLATE_NOOP("CEventsModel", "Device cracked"), brown },
    { 14, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Pass without confirmation of rights"), brown },
    { 15, "EventUnknown.svg", QT_TRANSLATE_NOOP("CEventsModel", "Pass an archive employee"), orange },
    { 16, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "The normal mode is set"), green },
    { 17, "EventBlocked.svg", QT_TRANSLATE_NOOP("CEventsModel", "The block mode is set"), orange },
    { 18, "EventLeftOpen.svg", QT_TRANSLATE_NOOP("CEventsModel", "The open mode is set"), orange },
    { 19, "EventOutsider.svg", QT_TRANSLATE_NOOP("CEventsModel", "Passing an outsider"), orange },
    { 20, "EventAuth.svg", QT_TRANSLATE_NOOP("CEventsModel", "Authorization without passage"), orange },
    { 21, "EventNonePass.svg", QT_TRANSLATE_NOOP("CEventsModel", "Deny to enter by area owner"), orange },
    { 22, "EventNonePass.svg", QT_TRANSLATE_NOOP("CEventsModel", "Attempt to enter a locked door"), orange },
    { 23, "EventMalfunction.svg", QT_TRANSLATE_NOOP("CEventsModel", "Malfunction detected"), orange },
    { 24, "EventMalfunctionFixed.svg", QT_TRANSLATE_NOOP("CEventsModel", "Malfunction fixed"), green },
    { 25, "EventFire.svg", QT_TRANSLATE_NOOP("CEventsModel", "Fire alarm"), brown },
    { 26, "EventSabotage.svg", QT_TRANSLATE_NOOP("CEventsModel", "Sabotage"), brown },
    { 27, "EventHighTemperature.svg", QT_TRANSLATE_NOOP("CEventsModel", "High temperature"), orange },
    { 28, "EventMalfunctionFixed.svg", QT_TRANSLATE_NOOP("CEventsModel", "Device online"), green },
    { 29, "EventMalfunction.svg", QT_TRANSLATE_NOOP("CEventsModel", "Device offline"), orange },
    { 30, "EventCar.svg", QT_TRANSLATE_NOOP("CEventsModel", "Pass in the car"), green },
    { 31, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Access permitted"), green },
    { 32, "EventRegime.svg", QT_TRANSLATE_NOOP("CEventsModel", "Pass not completed"), orange },
    { 33, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Lock open"), green },
    { 34, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Lock closed"), green },
    { 35, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Door open"), green },
    { 36, "EventNormal.svg", QT_TRANSLATE_NOOP("CEventsModel", "Door closed"), green },
    { 37, "EventCracked.svg", QT_TRANSLATE_NOOP("CEventsModel", "Device cracked canceling"), orange },
    { 38, "EventFire.svg", QT_TRANSLATE_NOOP("CEventsModel", "Fire alarm canceling"), orange },
    { 39, "EventSabotage.svg", QT_TRANSLATE_NOOP("CEventsModel", "Sabotage canceling"), orange },
    { 40, "EventOperator.svg", QT_TRANSLATE_NOOP("CEventsModel", "Operator opening refused"), orange },
    { 41, "EventButton.svg", QT_TRANSLATE_NOOP("CEventsModel", "Exit button opening refused"), orange },
};
// Its code field is 0, so the row does not carry the value that was asked for: accessEventType(99)
// returns a row whose code is 0.
const SJournalCode unknownAccessType { 0, "EventUnknown.svg", QT_TRANSLATE_NOOP("CEventsModel", "Unknown type"), grey };

// This row and the next are reached by the comparison in accessDirection(), not by find(), so
// their code fields take no part in the choice.
const SJournalCode entryDirection { 1, "Entry.svg", QT_TRANSLATE_NOOP("CEventsModel", "Entry"), green };
const SJournalCode exitDirection { 0, "Exit.svg", QT_TRANSLATE_NOOP("CEventsModel", "Exit"), orange };

// The numbers overlap those of accessTypes with other meanings: 3 is "Calling" here and "Unknown
// key" there, so a code must go to the lookup of its own journal.
const SJournalCode intercomTypes[] = {
    { 1, "EventMalfunctionFixed.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Registration"), green },
    { 2, "EventMalfunction.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Registration lost"), orange },
    { 3, "EventCalling.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Calling"), green },
    { 4, "EventCallFailure.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Call failure"), orange },
    { 5, "EventCallFailure.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Abonent dropped call"), green },
    { 6, "EventTalk.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Abonent begin talk"), green },
    { 7, "EventTalkBreak.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Abonent break talk"), green },
    { 8, "EventCallFailure.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Intercom dropped call"), green },
    { 9, "EventTalkBreak.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Intercom break talk"), green },
    { 10, "EventOperator.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Abonent open door"), green },
};
// Kept apart from unknownAccessType although the text is the same, because the translation context
// differs.
const SJournalCode unknownIntercomType {
    0, "EventUnknown.svg", QT_TRANSLATE_NOOP("CIntercomEventsModel", "Unknown type"), grey
};

// Also the table of the provider's page helpers (operationIcon, operationText, operationColor).
const SJournalCode operations[] = {
    { 1, "White/add.svg", QT_TRANSLATE_NOOP("CActivityModel", "Append data"), green },
    { 2, "White/Edit.svg", QT_TRANSLATE_NOOP("CActivityModel", "Change data"), green },
    { 3, "White/delete.svg", QT_TRANSLATE_NOOP("CActivityModel", "Remove data"), orange },
    { 4, "White/Back.svg", QT_TRANSLATE_NOOP("CActivityModel", "Restore data"), orange },
    { 5, "Grey/sync_grey.svg", QT_TRANSLATE_NOOP("CActivityModel", "Load data"), green },
    { 6, "Grey/sync_grey.svg", QT_TRANSLATE_NOOP("CActivityModel", "Sync"), green },
    { 7, "Grey/clear_grey.svg", QT_TRANSLATE_NOOP("CActivityModel", "Clear"), green },
    { 8, "White/EventOperator.svg", QT_TRANSLATE_NOOP("CActivityModel", "Door open"), orange },
    { 9, "White/EventLeftOpen.svg", QT_TRANSLATE_NOOP("CActivityModel", "Change mode"), orange },
    { 10, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Guard"), orange },
    { 11, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Unguard"), orange },
    { 13, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Calculate worktime"), green },
    { 14, "White/EventOutsider.svg", QT_TRANSLATE_NOOP("CActivityModel", "Withdraw access"), orange },
    { 15, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Recognize document"), green },
    { 16, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Face explore"), green },
    { 17, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Enter telegram auth code"), green },
    { 18, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Enter telegram user name"), green },
    { 19, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Enter telegram user password"), green },
    { 20, "White/EventScript.svg", QT_TRANSLATE_NOOP("CActivityModel", "Exchange finished"), green },
};

// N is deduced from the array argument, so a table can grow without a count to update. The result
// points into the table itself and must not be deleted.
template<size_t N>
const SJournalCode *find(const SJournalCode (&table)[N], int code)
{
    // A linear scan that stops at the first hit, so if a code were listed twice the earlier row
    // would win. In accessTypes, code 2 is found on the second comparison and code 99 fails after
    // 41.
    for (const SJournalCode &row : table) {
        if (row.code == code)
            return &row;
    }
    // Null is the only sign of a miss; the callers either replace it or pass it on.
    return nullptr;
}

} // namespace

const SJournalCode &accessEventType(int code)
{
    const SJournalCode *row = find(accessTypes, code);
    // A reference cannot say "none", so a miss has to end in a real row.
    return row ? *row : unknownAccessType;
}

const SJournalCode &accessDirection(int direction)
{
    // The values 0, 2 and -1 all give the exit row, whose code field reads 0 in each case.
    return direction == 1 ? entryDirection : exitDirection;
}

const SJournalCode &intercomEventType(int code)
{
    const SJournalCode *row = find(intercomTypes, code);
    // Code 10 gives "Abonent open door"; 0 and 11 give the unknown row.
    return row ? *row : unknownIntercomType;
}

const SJournalCode *activityOperationCode(int code)
{
    // There is no unknown row for operations, so callers must test for null before they use the
    // result. The table skips 12: code 11 gives "Unguard", 13 gives "Calculate worktime", while 0,
    // 12 and 21 give null.
    return find(operations, code);
}

// The translation is looked up on each call, so a translator installed later affects the next
// call, while hashes already returned keep their old text.
QVariantHash journalCodeParams(const SJournalCode &row, const char *context, const char *folder)
{
    // The path is joined with no separator added, so a folder that names a directory must end in a
    // slash. Rows of operations already carry a subfolder in their icon: with folder "F/", code 1
    // gives ":/Images/Icons/F/White/add.svg".
    return {
        { QStringLiteral("icon"), QStringLiteral(":/Images/Icons/") + QLatin1String(folder) + QLatin1String(row.icon) },
        { QStringLiteral("text"), QCoreApplication::translate(context, row.text) },
        { QStringLiteral("color"), QColor(QLatin1String(row.color)) },
    };
}
