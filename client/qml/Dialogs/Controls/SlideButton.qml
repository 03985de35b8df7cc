import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// Confirm by sliding: the knob has to be pulled 24 px to the right.
Item {
    id: button

    property string icon: "../../Images/Icons/Grey/delete.svg"
    property int iconSize: 16
    property bool __enabled: false
    property bool __pressed: false
    property real __offset: 0
    property real __progress: 0
    readonly property real progress: __progress
    readonly property bool isEnable: __enabled

    signal clicked()

    width: 23
    height: 23

    function setEnable(flag) {
        __enabled = flag;
        if (!flag)
            deactivate();
    }

    // Widens the button for the slide.
    function activate() {
        __pressed = true;
        __frame.width = 46;
    }

    // Back to the resting state.
    function deactivate() {
        __pressed = false;
        __progress = 0;
        __frame.width = 23;
    }

    function __complete() {
        __progress = 0;
        button.clicked();
        deactivate();
    }

    Rectangle {
        id: __frame
        width: 23
        height: 23
        radius: 11.5
        color: JBase.ColorTransparent
        border.width: 1
        border.color: width > 23 ? JBase.ColorBorder : "#00E6E6E6"
        Behavior on width { NumberAnimation { duration: 150 } }
        Behavior on border.color { ColorAnimation { duration: 150 } }

        Rectangle {
            id: __fill
            anchors.fill: parent
            radius: parent.radius
            color: JBase.ColorError
            opacity: Math.min(1, button.__progress / 24)
        }
    }

    Rectangle {
        id: __knob
        x: button.__progress + 2
        y: 2
        width: 19
        height: 19
        radius: 9.5
        color: button.__enabled ? JBase.ColorGrey : JBase.ColorDisable

        Icon {
            anchors.centerIn: parent
            width: button.iconSize - 4
            height: button.iconSize - 4
            rotation: button.__pressed ? 90 : 0
            source: button.icon
            color: JBase.ColorWhite
            Behavior on rotation { NumberAnimation { duration: 150 } }
        }
    }

    MouseArea {
        id: __area
        width: __frame.width
        height: __frame.height
        enabled: button.__enabled
        hoverEnabled: true
        onPressed: {
            button.__offset = mouse.x;
            button.__progress = 0;
            button.activate();
        }
        onPositionChanged: {
            if (!button.__pressed)
                return;
            button.__progress = Math.max(0, mouse.x - button.__offset);
            if (button.__progress >= 24)
                button.__complete();
        }
        onExited: {
            if (!button.__pressed)
                return;
            if (mouseX >= 22)
                button.__complete();
            else
                button.deactivate();
        }
        onReleased: {
            if (button.__pressed)
                button.deactivate();
        }
    }
}
