import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A small switch; pages follow the change of `value`.
Item {
    id: control

    property bool value: false
    readonly property alias knobX: __knob.x

    width: 23
    height: 23
    state: value ? "active" : "passive"

    Rectangle {
        id: __track
        anchors.fill: parent
        radius: height / 2
        color: JBase.ColorDisable
    }

    Rectangle {
        id: __knob
        x: 2
        y: 2
        width: (control.width - 4) / 2
        height: control.height - 4
        radius: width / 2
        color: JBase.ColorWhite
    }

    states: [
        State {
            name: "passive"
            PropertyChanges { target: __knob; x: 2 }
            PropertyChanges { target: __track; color: JBase.ColorDisable }
        },
        State {
            name: "active"
            PropertyChanges { target: __knob; x: control.width - __knob.width - 2 }
            PropertyChanges { target: __track; color: JBase.ColorActive }
        }
    ]

    transitions: Transition {
        NumberAnimation { property: "x"; duration: 150 }
        ColorAnimation { duration: 150 }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: control.value = !control.value
    }
}
