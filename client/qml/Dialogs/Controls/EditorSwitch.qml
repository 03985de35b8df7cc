import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A captioned two-way choice of an editor page: two segments side by side,
// the chosen one marked. `onFirst` tells whether the "on" choice is the first
// segment ("Yes"/"No") or the second ("No"/"Yes").
Item {
    id: editorSwitch
    property string caption: ""
    property string onText: ""
    property string offText: ""
    property bool onFirst: true
    property bool value: false
    readonly property string shownText: value ? onText : offText

    signal changed()

    width: parent ? parent.width : 300
    height: 24
    Text { width: 110; anchors.verticalCenter: parent.verticalCenter; text: editorSwitch.caption; font.pixelSize: 12; color: JBase.ColorCaption }
    Row {
        x: 110
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Repeater {
            model: 2
            Rectangle {
                readonly property bool isOn: (index === 0) === editorSwitch.onFirst
                readonly property bool chosen: isOn === editorSwitch.value
                objectName: "segment" + (index + 1)
                width: Math.max(100, __text.implicitWidth + 16)
                height: 24
                radius: 4
                color: chosen ? JBase.ColorGreen : JBase.ColorWhite
                border.color: JBase.ColorBorder
                Text {
                    id: __text
                    anchors.centerIn: parent
                    text: parent.isOn ? editorSwitch.onText : editorSwitch.offText
                    font.pixelSize: 11
                    color: parent.chosen ? JBase.ColorWhite : JBase.ColorImportant
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (editorSwitch.value === parent.isOn)
                            return;
                        editorSwitch.value = parent.isOn;
                        editorSwitch.changed();
                    }
                }
            }
        }
    }
}
