import QtQuick 2.12
import Tessarin.Elements 1.0
import "../../Scripts/Colors.js" as JColors

// The line-crossing detector of a channel: the line with its object sizes
// over the live picture. "APPLY" replaces the page's line settings with the
// line object and its "schedule".
DetectorPopup {
    id: linePopup

    readonly property alias frontier: __frontier

    enableText: qsTr("Detector enable")
    settingsText: QT_TRANSLATE_NOOP("Header", "Line settings")

    onApplied: {
        if (!page)
            return;
        var settings = __frontier.json;
        settings["schedule"] = schedule.toJson();
        page.objectLineDetector = settings;
    }

    Rectangle {
        anchors.fill: parent
        color: "#33ffffff"
    }

    Frontier {
        id: __frontier
        objectName: "detectorFrontier"
        anchors.fill: parent
        color: JColors.Active
        startX: 50
        startY: 50
        finishX: 100
        finishY: 100
    }
}
