import QtQuick 2.12

// The fill master of a duty by week: its rows are the weekdays.
ScheduleMaster {
    isDuty: true
    templates: [{ text: QT_TR_NOOP("Five days"), call: "fiveDaysTemplate" },
                { text: QT_TR_NOOP("Six days"), call: "sixDaysTemplate" },
                { text: QT_TR_NOOP("Full access"), call: "fullWeekTemplate" }]
}
