import QtQuick 2.12
import "Controls"

// One filter switch of a "SkudPasses" page: the check box enables the slider;
// a change writes ":" + key with the slider's value, or null while disabled,
// into the list's filter.
Item {
    id: passSwitch

    property string key: ""
    property string caption: ""
    property var owner: null
    property alias checked: __check.value
    property alias value: __slider.value

    height: 28

    function __write() {
        if (owner)
            owner.setPassFilter(key, __check.value, __slider.value);
    }

    Component.onCompleted: {
        if (owner)
            owner.passSwitches[key] = passSwitch;
    }

    Check {
        id: __check
        objectName: passSwitch.key + "Check"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - __slider.width
        caption: passSwitch.caption
        onChanged: passSwitch.__write()
    }
    CheckSlider {
        id: __slider
        objectName: passSwitch.key + "Slider"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: __check.value
        opacity: enabled ? 1 : 0.4
        onChanged: passSwitch.__write()
    }
}
