import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// An imaging slider of a video channel (0 to 100). A drag moves the working
// position at once; `value`, and with it `changed`, follows it at most every
// 500 ms.
Item {
    id: settingsItem

    property string caption: ""
    property string icon: ""
    property int minimum: 0
    property int maximum: 100
    property int value: (maximum - minimum) / 2
    // The working position; it starts at `value`, so an untouched slider never
    // moves by itself.
    property int current: value
    readonly property alias track: __track
    property real __lastX: 0

    signal changed()

    width: 320
    height: 44
    onValueChanged: changed()

    function __held(v) {
        return Math.min(Math.max(Math.round(v), 0), 100);
    }

    function setValue(v) {
        var held = __held(Number(v));
        current = held;
        value = held;
    }

    Image {
        id: __icon
        width: 16
        height: 16
        y: 2
        source: settingsItem.icon.length > 0 ? "../../Images/Icons/Grey/" + settingsItem.icon : ""
        sourceSize: Qt.size(16, 16)
    }

    Text {
        x: 22
        y: 2
        text: settingsItem.caption
        font.pixelSize: JControll.LabelFontSize
        color: JControll.LabelColor
    }

    Text {
        objectName: "sliderValue"
        anchors.right: parent.right
        y: 2
        text: settingsItem.current
        font.pixelSize: JControll.LabelFontSize
        color: JControll.LabelColor
    }

    Item {
        id: __track
        objectName: "sliderTrack"
        x: 0
        y: 26
        width: settingsItem.width - 10
        height: 6

        Rectangle {
            width: parent.width / 2
            height: parent.height
            radius: 3
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#BD7BBC" }
                GradientStop { position: 1; color: "#A32621" }
            }
        }
        Rectangle {
            x: parent.width / 2
            width: parent.width / 2
            height: parent.height
            radius: 3
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "#7B85BD" }
                GradientStop { position: 1; color: "#19A44C" }
            }
        }

        Rectangle {
            id: __handle
            objectName: "sliderHandle"
            x: settingsItem.current * (__track.width / 100) - 10
            y: (parent.height - height) / 2
            width: 20
            height: 20
            radius: 10
            color: JControll.White
            border.color: JControll.BorderColor
        }

        MouseArea {
            anchors.fill: parent
            anchors.topMargin: -10
            anchors.bottomMargin: -10
            onPressed: settingsItem.__lastX = mouse.x
            onPositionChanged: {
                if (!pressed)
                    return;
                settingsItem.current = settingsItem.__held(
                    settingsItem.current + (mouse.x - settingsItem.__lastX) / __track.width * 100);
                settingsItem.__lastX = mouse.x;
            }
            onReleased: {
                if (mouse.x === settingsItem.__lastX)
                    settingsItem.current = settingsItem.__held(mouse.x / __track.width * 100);
            }
        }
    }

    Timer {
        interval: 500
        repeat: true
        running: true
        onTriggered: {
            if (settingsItem.current !== settingsItem.value)
                settingsItem.value = settingsItem.current;
        }
    }
}
