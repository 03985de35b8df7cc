import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The finger chooser of the fingerprint pop-ups (left hand l1 to l5, right
// hand r1 to r5) over the picture of the enrolment state ("empty", "press",
// "rise", "success", "error") and its message. `value` is the template text
// of the fingerprint editor.
Item {
    id: inputFingerPrint
    objectName: "inputFingerPrint"

    property string value: ""
    property string message: ""
    property string finger: "r2"
    property string state_: value.length > 0 ? "success" : "empty"
    property bool chooser: false

    signal fingerChosen(string finger)

    width: 300
    height: (chooser ? 54 : 0) + 40

    Column {
        width: parent.width
        spacing: 4
        Repeater {
            model: inputFingerPrint.chooser ? [ "l", "r" ] : []
            Row {
                spacing: 4
                Repeater {
                    model: 5
                    Rectangle {
                        readonly property string fingerName: parent.hand + (index + 1)
                        objectName: "finger_" + fingerName
                        width: 22
                        height: 22
                        radius: 11
                        color: inputFingerPrint.finger === fingerName ? JBase.ColorAttantion : JBase.ColorBackgroundDark
                        Text {
                            anchors.centerIn: parent
                            text: fingerName
                            font.pixelSize: 9
                            color: inputFingerPrint.finger === fingerName ? JBase.ColorWhite : JBase.ColorImportant
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: { inputFingerPrint.finger = fingerName; inputFingerPrint.fingerChosen(fingerName); }
                        }
                    }
                }
                property string hand: modelData
            }
        }
        Row {
            spacing: 8
            Image {
                objectName: "fingerPicture"
                width: 32
                height: 32
                sourceSize: Qt.size(32, 32)
                source: "../../Images/Icons/Elements/finger_" + inputFingerPrint.state_ + ".svg"
            }
            Text {
                objectName: "fingerState"
                width: inputFingerPrint.width - 40
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                text: inputFingerPrint.message.length > 0 ? inputFingerPrint.message
                      : inputFingerPrint.value.length > 0 ? qsTr("Fingerprint template is received")
                                                          : qsTr("Fingerprint template is empty...")
                font.pixelSize: 12
                color: JBase.ColorDescription
            }
        }
    }
}
