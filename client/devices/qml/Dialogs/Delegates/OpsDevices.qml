import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// An alarm panel, with the button that adds sections to it.
DeviceRow {
    id: opsDevices
    tag: "OpsDevices"
    iconSource: "Images/Icons/Sections/OpsDevices.svg"
    iconColor: JFlags.stateColor(JFlags.flag(flags, 0, 0), JFlags.flag(flags, 1, 1))
    captionRightMargin: 35
    readonly property alias addButton: __add

    function __field(name) {
        var value = treeModel && modelIndex ? Number(treeModel.itemData(modelIndex, name)) : 0;
        return isNaN(value) ? 0 : value;
    }

    SectionAddButton {
        id: __add
        objectName: "addSection"
        row: opsDevices
        outputs: opsDevices.__field("outputs_available")
        guards: opsDevices.__field("guards_available")
        server: opsDevices.server()
        panel: opsDevices.__field("device")
        group: 0
    }
}
