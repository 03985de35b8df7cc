import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// One tile of a mode selector.
Item {
    id: mode

    property int field: 0
    property int objectMode: 0
    property int objectModeset: 0
    property string objectIcon: ""
    property bool isChecked: false
    readonly property string tileColor: isChecked ? JBase.ColorAttantion : JBase.ColorDisable

    signal checked(int field, int id)

    width: 80
    height: 70

    function check() {
        isChecked = true;
        __pulse.restart();
    }

    function uncheck() {
        isChecked = false;
        __pulse.restart();
    }

    function name() {
        return qsTr(objectName);
    }

    Rectangle {
        id: __tile
        anchors.fill: parent
        radius: 10
        color: JBase.ColorTransparent
        border.width: 1
        border.color: mode.tileColor

        Rectangle {
            id: __badge
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: 32
            height: 32
            radius: 16
            color: mode.tileColor

            Icon {
                anchors.centerIn: parent
                width: 18
                height: 18
                source: mode.objectIcon
                color: JBase.ColorWhite
            }
        }

        // Within the tile: a long name takes a second line, then an ellipsis.
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: lineCount > 1 ? 2 : 8
            width: Math.min(implicitWidth, parent.width - 6)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            text: mode.name()
            font.pixelSize: 11
            color: mode.isChecked ? JBase.ColorGrey : JBase.ColorDisable
        }
    }

    SequentialAnimation {
        id: __pulse
        NumberAnimation { target: __badge; property: "scale"; to: 0.85; duration: 75 }
        NumberAnimation { target: __badge; property: "scale"; to: 1; duration: 75 }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: mode.checked(mode.field, mode.objectMode)
    }
}
