import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"

// What the device tree rows share: the state icon (a turning loader while
// the row's record opens), the caption and the description line.
Item {
    id: deviceRow

    property var treeModel: null
    property var modelIndex: null
    property bool selected: false
    property bool waiting: false

    // Set by each row kind.
    property string tag: ""
    property string iconSource: ""
    property int iconSize: 24
    property string iconColor: JBase.ColorDescription
    property bool hasDescription: true
    property int descriptionSize: 8
    // What the description line shows when the record has none.
    property string emptyDescription: ""
    property int captionRightMargin: 0
    property int captionLeft: 30
    // A single line in the given colour in place of caption and description.
    property string singleLineColor: ""
    property string descriptionColor: JBase.ColorDescription
    readonly property alias icon: __icon
    readonly property alias loader: __loader

    readonly property string flags: treeModel && modelIndex ? treeModel.itemFlags(modelIndex) : ""
    readonly property string caption: treeModel && modelIndex ? qsTr(treeModel.itemName(modelIndex)) : ""
    readonly property string description: treeModel && modelIndex ? qsTr(treeModel.itemDescription(modelIndex)) : ""

    width: 200
    height: 30

    function setWaiting(flag) { waiting = flag; }
    function id() { return treeModel && modelIndex ? treeModel.itemId(modelIndex) : 0; }
    function server() { return treeModel && modelIndex ? treeModel.itemServer(modelIndex) : 0; }
    function section() { return tag; }
    // A row item shown again for another record does not carry the mark over.
    onModelIndexChanged: waiting = false

    Icon {
        id: __icon
        objectName: "stateIcon"
        x: (30 - deviceRow.iconSize) / 2
        anchors.verticalCenter: parent.verticalCenter
        width: deviceRow.iconSize
        height: deviceRow.iconSize
        source: deviceRow.iconSource === "" ? "" : "../../" + deviceRow.iconSource
        color: deviceRow.iconColor
        visible: !deviceRow.waiting
    }

    Image {
        id: __loader
        objectName: "waitingLoader"
        x: 3
        y: 3
        width: 24
        height: parent.height - 6
        fillMode: Image.PreserveAspectFit
        sourceSize: Qt.size(24, 24)
        source: "../../Images/Icons/Controls/loader.svg"
        visible: deviceRow.waiting
        RotationAnimation on rotation {
            running: deviceRow.waiting
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
        }
        onVisibleChanged: if (!visible) rotation = 0
    }

    Text {
        id: __caption
        objectName: "caption"
        x: deviceRow.captionLeft
        width: parent.width - x - deviceRow.captionRightMargin
        y: deviceRow.hasDescription && deviceRow.singleLineColor === "" ? 1 : (parent.height - height) / 2
        text: deviceRow.caption
        font.pixelSize: 12
        font.bold: deviceRow.selected
        color: deviceRow.singleLineColor !== "" ? deviceRow.singleLineColor : JBase.ColorCaption
        style: Text.Outline
        styleColor: JBase.ColorTransparent
        elide: Text.ElideRight
    }

    Text {
        id: __description
        objectName: "description"
        visible: deviceRow.hasDescription && deviceRow.singleLineColor === ""
        x: deviceRow.captionLeft
        y: 16
        width: parent.width - x - deviceRow.captionRightMargin
        text: deviceRow.description === "" ? deviceRow.emptyDescription : deviceRow.description
        font.pixelSize: deviceRow.descriptionSize
        color: deviceRow.descriptionColor
        elide: Text.ElideRight
    }
}
