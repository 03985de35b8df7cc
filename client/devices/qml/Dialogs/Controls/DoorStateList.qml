import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/DoorStates.js" as JDoor

// The live state list of one access channel: headers of 10 px and rows of
// 35 px with a coloured badge, a caption and the moment under it.
Item {
    id: stateList

    property var channel: null
    // The channel editor's variant of the list.
    property bool editor: false
    property bool boldHeaders: true
    property string captionColor: JBase.ColorImportant
    property string descriptionColor: JBase.ColorCaption
    property var entries: []
    readonly property alias rows: __rows

    clip: true

    // The texts the state list shows; the list script names them.
    readonly property var texts: [QT_TR_NOOP("Device offline"), QT_TR_NOOP("Alarms"), QT_TR_NOOP("States"),
        QT_TR_NOOP("Last auth"), QT_TR_NOOP("Fire alarm"), QT_TR_NOOP("Device is cracked"),
        QT_TR_NOOP("Device is defected"), QT_TR_NOOP("Sabotage"), QT_TR_NOOP("Lock is cracked"),
        QT_TR_NOOP("Door left open"), QT_TR_NOOP("Lock is closed"), QT_TR_NOOP("Lock is open"),
        QT_TR_NOOP("Lock is blocked"), QT_TR_NOOP("Door is closed"), QT_TR_NOOP("Door is open")]

    function rebuild() {
        entries = JDoor.build(channel, editor);
    }

    function momentText(moment) {
        if (!moment || isNaN(moment.getTime()))
            return "";
        return JBase.formatedDate(moment, "dd.MM.yyyy hh:mm:ss");
    }

    onChannelChanged: rebuild()
    onEditorChanged: rebuild()

    Connections {
        target: stateList.channel
        ignoreUnknownSignals: true
        function onUpdated() { stateList.rebuild(); }
    }

    Column {
        id: __rows
        width: parent.width
        Repeater {
            model: stateList.entries
            delegate: Item {
                objectName: modelData.header ? "stateHeader" : "stateRow"
                readonly property var entry: modelData
                readonly property string captionText: __caption.text
                readonly property string momentText: __moment.text
                width: __rows.width
                height: modelData.header ? 10 : 35

                Text {
                    visible: modelData.header
                    text: modelData.header ? qsTr(modelData.text) : ""
                    font.pixelSize: 8
                    font.bold: stateList.boldHeaders
                    color: JBase.ColorCaption
                }

                Rectangle {
                    objectName: "badge"
                    visible: !modelData.header
                    readonly property bool diamond: modelData.kind === 4
                    x: diamond ? 3 : 0
                    y: diamond ? 8 : 5
                    width: diamond ? 18 : 24
                    height: width
                    radius: diamond ? 0 : width / 2
                    rotation: diamond ? 45 : 0
                    color: modelData.header ? "transparent" : JDoor.Badges[modelData.kind]
                }
                Image {
                    visible: !modelData.header
                    x: 4
                    y: 9
                    width: 16
                    height: 16
                    sourceSize: Qt.size(16, 16)
                    source: modelData.header ? "" : "../../Images/Icons/White/" + JDoor.Icons[modelData.kind]
                }
                Text {
                    id: __caption
                    visible: !modelData.header
                    x: 35
                    width: parent.width - x
                    text: modelData.header ? "" : (modelData.translate ? qsTr(modelData.caption) : modelData.caption)
                    font.pixelSize: 12
                    color: stateList.captionColor
                    elide: Text.ElideRight
                }
                Text {
                    id: __moment
                    visible: !modelData.header
                    x: 35
                    y: 15
                    text: modelData.header ? "" : stateList.momentText(modelData.moment)
                    font.pixelSize: 10
                    color: stateList.descriptionColor
                }
            }
        }
    }
}
