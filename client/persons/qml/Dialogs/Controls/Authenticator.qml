import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth

// One identifier cell: the record of its kind and number, or nothing. The
// caption, icons, indicator colour and period come from the record's state
// at `now`.
Item {
    id: cellItem

    property int row: -1
    property int cell: 1
    property int type: 1
    property int objectId: 0
    property int objectPerson: 0
    property bool enable: false
    property string start: ""
    property string end: ""
    property date now: new Date()
    property bool loading: false
    readonly property var record: row >= 0 ? { "enable": enable, "start": start, "end": end } : null
    readonly property string caption: qsTranslate("Authenticators", JAuth.caption(record, now))
    readonly property string stateIcon: JAuth.icon(record, now)
    readonly property string operationIcon: JAuth.operationIcon(record)
    readonly property color indicatorColor: JAuth.color(record, now)
    readonly property string description: JAuth.description(record)

    signal clicked()

    width: 110
    height: 76

    function setLoading(value) {
        loading = value;
    }

    function setRecord(value) {
        row = value ? value.row : -1;
        objectId = value ? value.id : 0;
        enable = value ? value.enable : false;
        start = value ? value.start : "";
        end = value ? value.end : "";
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: JBase.ColorWhite
        border.width: 1
        border.color: __area.containsMouse ? cellItem.indicatorColor : JBase.ColorBorder
    }
    Rectangle {
        objectName: "indicator"
        width: 4
        height: parent.height - 8
        x: 4
        y: 4
        radius: 2
        color: cellItem.indicatorColor
    }
    Rectangle {
        x: 14
        y: 8
        width: 22
        height: 22
        radius: 11
        color: cellItem.indicatorColor
        Image {
            anchors.centerIn: parent
            width: 14
            height: 14
            sourceSize: Qt.size(14, 14)
            source: cellItem.stateIcon
        }
    }
    Text {
        x: 42
        y: 8
        text: String(cellItem.cell)
        font.pixelSize: 12
        font.bold: true
        color: JBase.ColorImportant
    }
    Image {
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: cellItem.operationIcon
        visible: !cellItem.loading
        Rectangle { anchors.fill: parent; anchors.margins: -2; radius: 3; color: JBase.ColorActive; z: -1 }
    }
    Image {
        objectName: "loader"
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: 8
        width: 16
        height: 16
        sourceSize: Qt.size(16, 16)
        source: "../../Images/Icons/Controls/loader.svg"
        visible: cellItem.loading
        RotationAnimation on rotation {
            running: cellItem.loading
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 1000
        }
    }
    Text {
        objectName: "caption"
        x: 14
        y: 36
        width: parent.width - 18
        elide: Text.ElideRight
        text: cellItem.caption
        font.pixelSize: 12
        color: JBase.ColorImportant
    }
    Text {
        objectName: "description"
        x: 14
        y: 54
        width: parent.width - 18
        elide: Text.ElideRight
        text: cellItem.description
        font.pixelSize: 11
        color: JBase.ColorDescription
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: cellItem.clicked()
    }
}
