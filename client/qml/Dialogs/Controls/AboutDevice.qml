import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common" as Common

// The "About device" column of a device editor: the firm name, the firmware
// and (where the device has one) the serial number, each as "caption: value"
// with "Unknown" for what the device did not report, and the device's state:
// its error, online, or no connection.
Column {
    id: about

    property string firmname: ""
    property string firmware: ""
    property string serial: ""
    property bool serialShown: true
    property bool online: false
    property string error: ""
    property int stateIconSize: 18

    readonly property alias firmnameText: __firmname
    readonly property alias firmwareText: __firmware
    readonly property alias serialText: __serial
    readonly property alias stateText: __stateText
    readonly property alias stateIcon: __stateIcon

    width: 280
    spacing: 6

    // The script's colours, for the inline component (it does not see the imports).
    readonly property string captionColor: JBase.ColorCaption
    readonly property string disabledColor: JBase.ColorDisable

    EditorHeader { text: qsTr("About device") }
    Fact { id: __firmname; objectName: "firmnameText"; label: qsTr("Firmname"); fact: about.firmname }
    Fact { id: __firmware; objectName: "firmwareText"; label: qsTr("Firmware"); fact: about.firmware }
    Fact {
        id: __serial
        objectName: "serialText"
        visible: about.serialShown
        label: qsTr("Serial")
        fact: about.serial.length > 20 ? about.serial.substring(0, 20) + "..." : about.serial
    }
    Row {
        spacing: 6
        Common.Icon {
            id: __stateIcon
            objectName: "stateIcon"
            width: about.stateIconSize
            height: about.stateIconSize
            anchors.verticalCenter: parent.verticalCenter
            source: about.error !== "" ? "../../Images/Icons/White/Error.svg"
                  : about.online ? "../../Images/Icons/White/Tcp.svg" : "../../Images/Icons/White/delete.svg"
            color: about.error !== "" ? JBase.ColorError : about.online ? JBase.ColorActive : JBase.ColorDisable
        }
        Text {
            id: __stateText
            objectName: "stateText"
            font.pixelSize: 12
            anchors.verticalCenter: parent.verticalCenter
            text: about.error !== "" ? about.error
                : about.online ? qsTr("Device is online") : qsTr("No connection to the device")
            color: __stateIcon.color
        }
    }

    component Fact: Text {
        property string label: ""
        property string fact: ""
        readonly property string value: fact === "" ? qsTr("Unknown") : fact
        readonly property string valueColor: fact === "" ? about.disabledColor : about.captionColor
        width: about.width
        elide: Text.ElideRight
        textFormat: Text.StyledText
        text: label + ": " + "<font color='" + valueColor + "'>" + value + "</font>"
        font.pixelSize: 12
        color: about.captionColor
    }
}
