import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/DeviceFlags.js" as JFlags

// An alarm section: its type's picture blinking with its state every 500 ms,
// and on group sections the button that adds sections to the group.
DeviceRow {
    id: opsSections
    tag: "OpsSections"
    iconSource: "Images/Icons/White/" + JFlags.sectionIcon(flags)
    iconSize: 22
    hasDescription: false
    captionRightMargin: 30
    iconColor: JBase.ColorDisable

    property int appliedState: -1
    property var colors: [JBase.ColorDisable, JBase.ColorDisable]
    property bool firstPhase: true
    readonly property alias addButton: __add
    readonly property alias blinkTimer: __blink

    function step() {
        if (firstPhase) {
            var state = JFlags.sectionState(flags);
            if (state !== appliedState) {
                var chosen = JFlags.sectionColors(state);
                if (chosen)
                    colors = chosen;
                appliedState = state;
            }
            iconColor = colors[0];
        } else if (colors[0] !== colors[1]) {
            iconColor = colors[1];
        } else {
            iconColor = colors[0];
        }
        firstPhase = !firstPhase;
    }

    Timer {
        id: __blink
        interval: 500
        repeat: true
        running: true
        triggeredOnStart: true
        onTriggered: opsSections.step()
    }

    SectionAddButton {
        id: __add
        objectName: "addSection"
        visible: JFlags.digit(opsSections.flags, 2) === 5
        row: opsSections
        outputs: JFlags.pair(opsSections.flags, 3, 5)
        guards: JFlags.pair(opsSections.flags, 5, 7)
        server: opsSections.server()
        panel: opsSections.description === "" ? 0 : Number(opsSections.treeModel.itemDescription(opsSections.modelIndex))
        group: opsSections.id()
    }
}
