import QtQuick 2.12

// The fill master of a duty by cycle: its rows are the days of the cycle.
ScheduleMaster {
    isDuty: true
    cycle: true
    templates: [{ text: QT_TR_NOOP("One from free days"), call: "oneFromThreeDaysTemplate" },
                { text: QT_TR_NOOP("Two from two days"), call: "twoFromTwoDaysTemplate" }]
}
