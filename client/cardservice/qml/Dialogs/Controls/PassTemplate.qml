import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Passes.js" as JPasses

// One template cell of the pass editor: the template's name and description,
// or "Create new template". A left click on a filled cell applies it (start,
// end and route, then `changed`); a left click on an empty cell or a right
// click on any cell asks for the template editor (`clicked`).
Item {
    id: templateCell

    property int cell: 1
    property string name: ""
    property string settingsText: ""
    property var settings: null
    property date start: new Date()
    property date end: new Date()
    property int rout: 0
    property string routName: ""
    readonly property bool filled: settings !== null
    readonly property string shownName: JPasses.shortened(name, 18)
    readonly property string description: filled ? JPasses.description(settings, function(text) { return qsTr(text); }) : ""

    signal clicked()
    signal changed()

    width: 150
    height: 54

    function setName(value) { name = value ? String(value) : ""; }

    function setSettings(value) {
        settingsText = value ? String(value) : "";
        settings = JPasses.settings(settingsText);
    }

    function clear() {
        name = "";
        settingsText = "";
        settings = null;
    }

    function apply(now) {
        var result = JPasses.applied(settings, now || new Date());
        start = result.start;
        end = result.end;
        rout = result.rout;
        routName = result.routName;
        changed();
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: JBase.ColorWhite
        border.color: __area.containsMouse ? JBase.ColorAttantion : JBase.ColorBorder
    }
    Column {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2
        Text {
            objectName: "templateName"
            width: parent.width
            text: templateCell.filled ? templateCell.shownName : qsTr("Create new template")
            font.pixelSize: 12
            font.bold: templateCell.filled
            color: templateCell.filled ? JBase.ColorImportant : JBase.ColorDescription
            elide: Text.ElideRight
        }
        Text {
            objectName: "templateDescription"
            width: parent.width
            text: templateCell.description
            font.pixelSize: 10
            color: JBase.ColorCaption
            elide: Text.ElideRight
        }
    }
    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            if (mouse.button === Qt.LeftButton && templateCell.filled)
                templateCell.apply(new Date());
            else
                templateCell.clicked();
        }
    }
}
