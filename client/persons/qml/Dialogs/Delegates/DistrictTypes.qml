import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Districts.js" as JDistricts

// A row of the district type list: the type's icon and name.
Item {
    property int code: 1
    width: 200
    height: 30
    Image {
        id: __icon
        objectName: "icon"
        x: 2
        width: 23
        height: 23
        anchors.verticalCenter: parent.verticalCenter
        sourceSize: Qt.size(23, 23)
        source: JDistricts.typeIcon(parent.code)
    }
    Text {
        objectName: "name"
        anchors.left: __icon.right
        anchors.leftMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: qsTranslate("Districts", JDistricts.TypeNames[parent.code] || JDistricts.TypeNames[1])
        font.pixelSize: 12
        color: JBase.ColorImportant
    }
}
