import QtQuick 2.12
import "../Common"
import "../../Scripts/Controll.js" as JControll

// A decorated two-way switch with the values 1 (first) and 2 (second).
Item {
    id: dipSwitch

    property alias labelPosition: __decorator.labelPosition
    property string firstText: "First"
    property string firstIcon: ""
    property string secondText: "Second"
    property string secondIcon: ""
    property int value: 1
    property alias controller: __controller
    property alias label: __decorator.label
    property alias labelWidth: __decorator.labelWidth
    readonly property alias markerPosition: __track.position

    signal changed()

    width: 250
    height: JControll.ItemHeight

    function __normal(val) {
        return val === 1 || val === 2 ? val : 1;
    }

    function setValue(val) {
        var normal = __normal(val);
        if (normal === value && __track.position === normal)
            return;
        value = normal;
        __track.place(normal);
    }

    function emitChanged() {
        dipSwitch.changed();
    }

    function isNull() {
        return value === 0;
    }

    function __flip() {
        __track.slideTo(__track.position === 1 ? 2 : 1);
    }

    onValueChanged: {
        if (value !== 1 && value !== 2)
            value = 1;
        else if (__track.position !== value)
            __track.place(value);
    }

    Decorator {
        id: __decorator
        icon: ""
        placeholder: ""
    }

    Controller {
        id: __controller
    }

    // Takes the focus and the space key.
    Item {
        id: __editor
        x: __decorator.leftMargin
        y: __decorator.topMargin
        width: Math.max(0, dipSwitch.width - x - __decorator.rightMargin)
        height: Math.max(0, dipSwitch.height - y - __decorator.bottomMargin)
        onActiveFocusChanged: activeFocus ? __decorator.activate() : __decorator.free()
        Keys.onPressed: {
            __controller.keyPressed(event.key);
            if (event.key === Qt.Key_Space) {
                dipSwitch.__flip();
                event.accepted = true;
            }
        }

        SegmentTrack {
            id: __track
            anchors.fill: parent
            texts: [qsTr(dipSwitch.firstText), qsTr(dipSwitch.secondText)]
            icons: [dipSwitch.firstIcon, dipSwitch.secondIcon]
            onSlid: {
                dipSwitch.value = index;
                dipSwitch.changed();
            }
        }
    }

    MouseArea {
        id: __mouseArea
        anchors.fill: __editor
        hoverEnabled: true
        onEntered: __decorator.hover()
        onPressed: {
            __editor.forceActiveFocus();
            dipSwitch.__flip();
        }
    }

    // A bound value that is already 1 or 2 keeps its binding.
    Component.onCompleted: {
        if (value !== __normal(value))
            value = __normal(value);
        __track.place(value);
    }
}
