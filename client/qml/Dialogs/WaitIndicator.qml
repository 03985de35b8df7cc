import QtQuick 2.12
import "../Scripts/Base.js" as JBase
import "Common"

// The progress indicator of a section page: a rotating loader over the item
// area, which it dims and shields from input; `success` shows a check mark
// for a second.
Item {
    id: indicator

    property Item target: null
    readonly property bool succeeded: __check.visible

    visible: false

    function show() {
        __done.stop();
        __check.visible = false;
        visible = true;
        if (target)
            target.opacity = 0.5;
    }

    function hide() {
        __done.stop();
        __check.visible = false;
        visible = false;
        if (target)
            target.opacity = 1;
    }

    function success() {
        if (!visible)
            return;
        __check.visible = true;
        __done.restart();
    }

    Timer { id: __done; interval: 1000; onTriggered: indicator.hide() }

    MouseArea { anchors.fill: parent; hoverEnabled: true } // swallows the input

    Rectangle {
        anchors.centerIn: parent
        width: 90
        height: 90
        radius: 10
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            visible: !__check.visible
            source: "../Images/Icons/Controls/loader.svg"
            RotationAnimation on rotation {
                running: indicator.visible && !__check.visible
                from: 0
                to: 360
                duration: 2000
                loops: Animation.Infinite
            }
        }
        Icon {
            id: __check
            anchors.centerIn: parent
            width: 48
            height: 48
            visible: false
            source: "../Images/Icons/White/True.svg"
            color: JBase.ColorActive
        }
    }
}
