import QtQuick 2.12
import QtGraphicalEffects 1.0
import "../../Scripts/Controll.js" as JControll

// The page's pop-up layer: drop-down content is created in `container`.
Item {
    id: popup

    property string appearanceParam: "height"
    property int appearanceValue: 200
    property alias container: __container

    signal hiden()

    anchors.fill: parent
    z: 1000
    visible: false

    function show() {
        __hide.stop();
        __container.opacity = 0;
        popup.visible = true;
        __show.start();
    }

    function hide() {
        __show.stop();
        __hide.start();
    }

    // A click that no content takes closes the pop-up; wheel turns stop here.
    MouseArea {
        anchors.fill: parent
        onClicked: popup.hide()
        onWheel: wheel.accepted = true
    }

    DropShadow {
        anchors.fill: __container
        source: __container
        radius: 10
        samples: 16
        color: "#1c000000"
        verticalOffset: 1
        opacity: __container.opacity
    }

    Rectangle {
        id: __container
        x: 10
        y: 10
        width: 200
        height: popup.appearanceValue
        color: JControll.ListColor
        border.width: 1
        border.color: JControll.BorderColor
    }

    ParallelAnimation {
        id: __show
        NumberAnimation { target: __container; property: "opacity"; from: 0; to: 1; duration: 300 }
        NumberAnimation {
            target: __container; property: popup.appearanceParam
            from: 0; to: popup.appearanceValue; duration: 150; easing.type: Easing.OutInQuad
        }
    }

    SequentialAnimation {
        id: __hide
        ParallelAnimation {
            NumberAnimation { target: __container; property: "opacity"; to: 0; duration: 150 }
            NumberAnimation {
                target: __container; property: popup.appearanceParam
                to: 0; duration: 150; easing.type: Easing.OutInQuad
            }
        }
        ScriptAction {
            script: {
                popup.visible = false;
                popup.hiden();
                __container.color = JControll.ListColor;
                __container.border.color = JControll.BorderColor;
            }
        }
    }
}
