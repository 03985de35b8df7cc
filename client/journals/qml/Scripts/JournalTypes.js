.pragma library
// The choices of the journal pages' type, direction and category filters:
// { itemValue: code, itemView: the translated text, itemIcon: the picture }.

var white = "../../Images/Icons/White/";

// Access event types in the order the operator looks for them.
function accessTypes() {
    return [
        { itemValue: 31, itemView: qsTr("Access permitted"), itemIcon: white + "EventNormal.svg" },
        { itemValue: 32, itemView: qsTr("Pass not completed"), itemIcon: white + "EventUnknown.svg" },
        { itemValue: 1, itemView: qsTr("Normal passage"), itemIcon: white + "EventNormal.svg" },
        { itemValue: 11, itemView: qsTr("Pass in block mode"), itemIcon: white + "EventBlocked.svg" },
        { itemValue: 14, itemView: qsTr("Pass without confirmation of rights"), itemIcon: white + "EventNormal.svg" },
        { itemValue: 15, itemView: qsTr("Pass an archive employee"), itemIcon: white + "EventUnknown.svg" },
        { itemValue: 30, itemView: qsTr("Pass in the car"), itemIcon: white + "EventCar.svg" },
        { itemValue: 19, itemView: qsTr("Passing an outsider"), itemIcon: white + "EventOutsider.svg" },
        { itemValue: 2, itemView: qsTr("Regime violation"), itemIcon: white + "EventRegime.svg" },
        { itemValue: 3, itemView: qsTr("Unknown key"), itemIcon: white + "EventUnknown.svg" },
        { itemValue: 27, itemView: qsTr("High temperature"), itemIcon: white + "EventHighTemperature.svg" },
        { itemValue: 4, itemView: qsTr("Operator opening"), itemIcon: white + "EventOperator.svg" },
        { itemValue: 40, itemView: qsTr("Operator opening refused"), itemIcon: white + "EventOperator.svg" },
        { itemValue: 5, itemView: qsTr("Exit button opening"), itemIcon: white + "EventButton.svg" },
        { itemValue: 41, itemView: qsTr("Exit button opening refused"), itemIcon: white + "EventButton.svg" },
        { itemValue: 6, itemView: qsTr("Door is left open"), itemIcon: white + "EventLeftOpen.svg" },
        { itemValue: 7, itemView: qsTr("Door cracked"), itemIcon: white + "EventCracked.svg" },
        { itemValue: 8, itemView: qsTr("Door blocked"), itemIcon: white + "EventBlocked.svg" },
        { itemValue: 9, itemView: qsTr("Antipassback"), itemIcon: white + "EventAntipassback.svg" },
        { itemValue: 10, itemView: qsTr("Script work"), itemIcon: white + "EventScript.svg" },
        { itemValue: 12, itemView: qsTr("Replacing the device"), itemIcon: white + "EventScript.svg" },
        { itemValue: 28, itemView: qsTr("Device online"), itemIcon: white + "EventMalfunctionFixed.svg" },
        { itemValue: 29, itemView: qsTr("Device offline"), itemIcon: white + "EventMalfunction.svg" },
        { itemValue: 16, itemView: qsTr("The normal mode is set"), itemIcon: white + "EventNormal.svg" },
        { itemValue: 17, itemView: qsTr("The block mode is set"), itemIcon: white + "EventBlocked.svg" },
        { itemValue: 18, itemView: qsTr("The open mode is set"), itemIcon: white + "EventLeftOpen.svg" },
        { itemValue: 33, itemView: qsTr("Lock open"), itemIcon: white + "EventNormal.svg" },
        { itemValue: 34, itemView: qsTr("Lock closed"), itemIcon: white + "EventBlocked.svg" },
        { itemValue: 35, itemView: qsTr("Door open"), itemIcon: white + "EventLeftOpen.svg" },
        { itemValue: 36, itemView: qsTr("Door closed"), itemIcon: white + "EventLeftOpen.svg" },
        { itemValue: 23, itemView: qsTr("Malfunction detected"), itemIcon: white + "EventMalfunction.svg" },
        { itemValue: 24, itemView: qsTr("Malfunction fixed"), itemIcon: white + "EventMalfunctionFixed.svg" },
        { itemValue: 13, itemView: qsTr("Device cracked"), itemIcon: white + "EventMalfunction.svg" },
        { itemValue: 37, itemView: qsTr("Device cracked canceling"), itemIcon: white + "EventMalfunctionFixed.svg" },
        { itemValue: 25, itemView: qsTr("Fire alarm"), itemIcon: white + "EventFire.svg" },
        { itemValue: 38, itemView: qsTr("Fire alarm canceling"), itemIcon: white + "EventFire.svg" },
        { itemValue: 26, itemView: qsTr("Sabotage"), itemIcon: white + "EventSabotage.svg" },
        { itemValue: 39, itemView: qsTr("Sabotage canceling"), itemIcon: white + "EventSabotage.svg" },
        { itemValue: 20, itemView: qsTr("Authorization without passage"), itemIcon: white + "EventAuth.svg" },
        { itemValue: 21, itemView: qsTr("Deny to enter by area owner"), itemIcon: white + "EventNonePass.svg" },
        { itemValue: 22, itemView: qsTr("Attempt to enter a locked door"), itemIcon: white + "EventNonePass.svg" }
    ];
}

function directions() {
    return [
        { itemValue: 0, itemView: qsTr("Exit"), itemIcon: white + "Exit.svg" },
        { itemValue: 1, itemView: qsTr("Entry"), itemIcon: white + "Entry.svg" }
    ];
}

function categories() {
    return [
        { itemValue: 1, itemView: qsTr("Skud"), itemIcon: white + "True.svg" },
        { itemValue: 2, itemView: qsTr("Passes"), itemIcon: white + "True.svg" },
        { itemValue: 3, itemView: qsTr("Parking"), itemIcon: white + "True.svg" }
    ];
}

// Intercom event types 1 to 10.
function intercomTypes() {
    return [
        { itemValue: 1, itemView: qsTr("Registration"), itemIcon: white + "EventMalfunctionFixed.svg" },
        { itemValue: 2, itemView: qsTr("Registration lost"), itemIcon: white + "EventMalfunction.svg" },
        { itemValue: 3, itemView: qsTr("Calling"), itemIcon: white + "EventCalling.svg" },
        { itemValue: 4, itemView: qsTr("Call failure"), itemIcon: white + "EventCallFailure.svg" },
        { itemValue: 5, itemView: qsTr("Abonent dropped call"), itemIcon: white + "EventCallFailure.svg" },
        { itemValue: 6, itemView: qsTr("Abonent begin talk"), itemIcon: white + "EventTalk.svg" },
        { itemValue: 7, itemView: qsTr("Abonent break talk"), itemIcon: white + "EventTalkBreak.svg" },
        { itemValue: 8, itemView: qsTr("Intercom dropped call"), itemIcon: white + "EventCallFailure.svg" },
        { itemValue: 9, itemView: qsTr("Intercom break talk"), itemIcon: white + "EventTalkBreak.svg" },
        { itemValue: 10, itemView: qsTr("Abonent open door"), itemIcon: white + "EventOperator.svg" }
    ];
}

// Operator activity operations; the exchange's end is listed as a data sync.
function activityOperations() {
    return [
        { itemValue: 1, itemView: qsTr("Append data"), itemIcon: "../../Images/Icons/White/add.svg" },
        { itemValue: 2, itemView: qsTr("Change data"), itemIcon: "../../Images/Icons/White/Edit.svg" },
        { itemValue: 3, itemView: qsTr("Remove data"), itemIcon: "../../Images/Icons/White/delete.svg" },
        { itemValue: 4, itemView: qsTr("Restore data"), itemIcon: "../../Images/Icons/White/Back.svg" },
        { itemValue: 5, itemView: qsTr("Load data"), itemIcon: "../../Images/Icons/Grey/sync_grey.svg" },
        { itemValue: 6, itemView: qsTr("Sync"), itemIcon: "../../Images/Icons/Grey/sync_grey.svg" },
        { itemValue: 7, itemView: qsTr("Clear"), itemIcon: "../../Images/Icons/Grey/clear_grey.svg" },
        { itemValue: 8, itemView: qsTr("Door open"), itemIcon: "../../Images/Icons/White/EventOperator.svg" },
        { itemValue: 9, itemView: qsTr("Change mode"), itemIcon: "../../Images/Icons/White/EventLeftOpen.svg" },
        { itemValue: 10, itemView: qsTr("Guard"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 11, itemView: qsTr("Unguard"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 13, itemView: qsTr("Calculate worktime"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 14, itemView: qsTr("Withdraw access"), itemIcon: "../../Images/Icons/White/EventOutsider.svg" },
        { itemValue: 15, itemView: qsTr("Recognize document"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 16, itemView: qsTr("Face explore"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 17, itemView: qsTr("Enter telegram auth code"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 18, itemView: qsTr("Enter telegram user name"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 19, itemView: qsTr("Enter telegram user password"), itemIcon: "../../Images/Icons/White/EventScript.svg" },
        { itemValue: 20, itemView: qsTr("Sync data"), itemIcon: "../../Images/Icons/White/EventScript.svg" }
    ];
}
