import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A captioned read-only line of an editor page.
Item {
    property string caption: ""
    property alias text: __text.text
    width: parent ? parent.width : 300
    height: 24
    opacity: enabled ? 1 : 0.5
    Text { width: 110; anchors.verticalCenter: parent.verticalCenter; text: parent.caption; font.pixelSize: 12; color: JBase.ColorCaption }
    Text { id: __text; x: 110; width: parent.width - x; anchors.verticalCenter: parent.verticalCenter; font.pixelSize: 12; color: JBase.ColorImportant; elide: Text.ElideRight }
}
