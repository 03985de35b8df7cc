import QtQuick 2.12
import "../../Scripts/Colors.js" as JColors

// The main action button of an editor. After a click it stays disabled for
// three seconds so that one action is not sent twice.
Item {
    id: button

    property bool isRound: false
    property string marker: "BUTTON"
    property string background: JColors.Attantion
    property string unenableBackground: JColors.Disable
    property int markerSize: 24
    property bool isEnable: true
    property bool timerEnable: true

    signal clicked()

    width: 150
    height: 34

    function activate() {
        __rearm.stop();
        isEnable = true;
    }

    Rectangle {
        id: __background
        anchors.fill: parent
        radius: button.isRound ? height / 2 : 10
        color: button.isEnable ? button.background : button.unenableBackground
    }

    ClickIndicator {
        id: __indicator
        radius: __background.radius
        hovered: __area.containsMouse && button.isEnable
        pressed: __area.pressed && button.isEnable
    }

    Text {
        id: __text
        anchors.centerIn: parent
        text: button.isRound ? "" : qsTr(button.marker)
        textFormat: Text.PlainText
        color: "#FFFFFF"
        font.pointSize: 10
        font.bold: true
    }

    Timer {
        id: __rearm
        interval: 3000
        repeat: false
        onTriggered: button.isEnable = true
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onPressed: if (button.isEnable) __indicator.click(width / 2, height / 2)
        onClicked: {
            if (!button.isEnable)
                return;
            button.clicked();
            if (button.timerEnable) {
                button.isEnable = false;
                __rearm.restart();
            }
        }
    }

    Component.onCompleted: {
        while (__text.font.pointSize > 1 && __text.paintedWidth > button.width - 8)
            __text.font.pointSize = __text.font.pointSize - 1;
    }
}
