import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A row of an owner's intercom device bindings: the SIP number and the
// device's name; a binding under a restriction offers to lift it.
Item {
    id: affiliationRow

    property var styleData: null
    property var treeModel: null
    property var itemEditor: null
    readonly property bool restricted: treeModel && styleData && styleData.index
                                       ? Number(treeModel.itemData(styleData.index, "restriction")) === 1 : false

    height: 30

    Text {
        objectName: "number"
        x: 4
        width: 80
        anchors.verticalCenter: parent.verticalCenter
        text: affiliationRow.treeModel && affiliationRow.styleData
              ? String(affiliationRow.treeModel.itemView(affiliationRow.styleData.index, "number")) : ""
        font.pixelSize: 13
        color: JBase.ColorImportant
    }
    Text {
        objectName: "device"
        x: 90
        anchors.verticalCenter: parent.verticalCenter
        text: affiliationRow.treeModel && affiliationRow.styleData
              ? String(affiliationRow.treeModel.itemView(affiliationRow.styleData.index, "device")) : ""
        font.pixelSize: 13
        color: JBase.ColorImportant
    }
    ButtonSimple {
        objectName: "removeRestriction"
        visible: affiliationRow.restricted
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 140; height: 24
        buttonText: qsTr("Remove restriction")
        borderColor: JBase.ColorBorder
        onClicked: if (affiliationRow.itemEditor) affiliationRow.itemEditor.removeRestriction(affiliationRow.styleData.index)
    }
}
