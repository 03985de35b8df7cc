import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// One identifier cell of a pass: its kind's icon and "Is enable" when the
// pass holds an identifier of that kind, "First, specify passes photo..."
// for a face cell that cannot be created yet, "Not exist..." otherwise.
Item {
    id: passCell

    property int type: 1
    property int row: -1
    property int objectId: 0
    property bool isCreatable: true
    property string itemImage: ""
    property bool loading: false
    property bool current: false
    readonly property string caption: objectId > 0 ? qsTr("Is enable")
                                      : !isCreatable ? qsTr("First, specify passes photo...") : qsTr("Not exist...")

    signal clicked()

    width: 150
    height: 60

    function setLoading(value) { loading = value; }

    // Takes the first identifier of the list whose type is the cell's.
    function updateIndicator(list) {
        row = -1;
        objectId = 0;
        for (var i = 0; list && i < list.rowCount(); ++i) {
            if (list.link(i, "type") === type || Number(list.value(i, "type")) === type) {
                row = i;
                objectId = list.id(i);
                return;
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: JBase.ColorWhite
        border.color: passCell.current || __area.containsMouse ? JBase.ColorAttantion : JBase.ColorBorder
    }
    Rectangle {
        x: 4
        y: 4
        width: 4
        height: parent.height - 8
        radius: 2
        color: passCell.objectId > 0 ? JBase.ColorActive : JBase.ColorDisable
    }
    Image {
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 22
        height: 22
        sourceSize: Qt.size(22, 22)
        source: passCell.itemImage
    }
    Text {
        objectName: "caption"
        x: 42
        width: parent.width - 46
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        text: passCell.caption
        font.pixelSize: 11
        color: passCell.isCreatable ? JBase.ColorImportant : JBase.ColorDescription
    }
    Image {
        objectName: "loader"
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: 4
        width: 14
        height: 14
        sourceSize: Qt.size(14, 14)
        source: "../../Images/Icons/Controls/loader.svg"
        visible: passCell.loading
        RotationAnimation on rotation { running: passCell.loading; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
    }
    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        enabled: passCell.isCreatable || passCell.objectId > 0
        cursorShape: Qt.PointingHandCursor
        onClicked: passCell.clicked()
    }
}
