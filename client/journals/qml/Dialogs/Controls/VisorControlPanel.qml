import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common" as Common

// The bottom strip of the visor page: the group switch in the leftmost slot
// and the door tiles in the slots 1 to 4 (the tiles are made by the page).
Item {
    id: visorPanel

    property var page: null
    property bool groupVisible: false
    property int groupMode: 2
    property string visorName: ""
    readonly property alias strip: __strip
    readonly property alias groupSwitch: __group
    readonly property string groupTitle: groupMode === 1 ? qsTr("All access points")
                                                         : qsTr("All access points of") + " '" + visorName + "'"

    // Mode, caption key, icon and colour of the three group buttons.
    readonly property var groupButtons: [
        [0, QT_TR_NOOP("Normal mode"), "Timer.svg", JBase.ColorActive],
        [2, QT_TR_NOOP("Free mode"), "PassesSettings.svg", "#FBC02D"],
        [1, QT_TR_NOOP("Block mode"), "Block.svg", "#D84315"]
    ]

    Item {
        id: __strip
        anchors.fill: parent

        Rectangle {
            id: __group
            objectName: "groupSwitch"
            visible: visorPanel.groupVisible
            width: visorPanel.width / 5 - 6
            height: parent.height
            color: JBase.ColorBackgroundLite
            border.color: JBase.ColorBorder
            Text {
                objectName: "groupTitle"
                x: 8
                y: 8
                width: parent.width - 16
                text: visorPanel.groupTitle
                font.pixelSize: 12
                font.bold: true
                elide: Text.ElideRight
                color: JBase.ColorImportant
            }
            Row {
                x: 8
                y: 36
                spacing: 6
                Repeater {
                    model: visorPanel.groupButtons
                    delegate: Rectangle {
                        objectName: "groupButton" + modelData[0]
                        readonly property string caption: qsTr(modelData[1])
                        width: (__group.width - 28) / 3
                        height: 54
                        radius: 4
                        color: JBase.ColorWhite
                        border.color: JBase.ColorBorder
                        function click() {
                            if (visorPanel.page)
                                visorPanel.page.setMode(modelData[0], caption);
                        }
                        Common.Icon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 6
                            width: 24
                            height: 24
                            source: "../../Images/Icons/White/" + modelData[2]
                            color: modelData[3]
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 34
                            width: parent.width - 4
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.caption
                            font.pixelSize: 9
                            elide: Text.ElideRight
                            color: JBase.ColorImportant
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: parent.click()
                        }
                    }
                }
            }
        }
    }
}
