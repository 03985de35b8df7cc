import QtQuick 2.12
import Tessarin.Elements 1.0
import "../../Scripts/Colors.js" as JColors

// The area detector of a channel (entering and leaving): the area with its
// object sizes over the live picture. "APPLY" replaces the page's area
// settings with the area object and its "schedule".
DetectorPopup {
    id: entryPopup

    readonly property alias frontier: __area

    enableText: qsTr("Detector enable")
    settingsText: QT_TRANSLATE_NOOP("Header", "Line settings")

    onApplied: {
        if (!page)
            return;
        var settings = __area.json;
        settings["schedule"] = schedule.toJson();
        page.objectExitDetector = settings;
    }

    Rectangle {
        anchors.fill: parent
        color: "#33ffffff"
    }

    EntryArea {
        id: __area
        objectName: "detectorArea"
        anchors.fill: parent
        color: JColors.Active
    }
}
