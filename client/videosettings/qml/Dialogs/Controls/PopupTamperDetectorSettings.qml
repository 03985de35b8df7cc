import QtQuick 2.12

// The tamper detector of a channel: the live picture, tinted. "APPLY" stores
// "schedule" in the page's tamper settings and keeps their other members.
DetectorPopup {
    id: tamperPopup

    height: 675
    settingsHeight: 320
    resetVisible: false
    enableText: qsTr("Tamper detector enable")
    settingsText: QT_TRANSLATE_NOOP("Header", "Settings")

    onApplied: {
        if (!page)
            return;
        var settings = page.objectTamperDetector || {};
        settings["schedule"] = schedule.toJson();
        page.objectTamperDetector = settings;
    }

    Rectangle {
        anchors.fill: parent
        color: "#506BC57F"
        border.width: 1
    }
}
