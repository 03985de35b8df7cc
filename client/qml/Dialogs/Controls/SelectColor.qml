import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/DateTime.js" as JDateTime

// A captioned field that picks one of sixteen colours from a palette; the
// field shows the colour's name and its icon in that colour.
CaptionedPicker {
    id: selectColor

    property string value: ""
    readonly property var palette: ["#EE534E", "#ED3F7A", "#AD46BC", "#7C57C1", "#5E6AC0", "#42A5F6",
        "#28B6F8", "#27C6DC", "#26A59A", "#68BB6B", "#9DCC64", "#D3E255", "#FDEF5A", "#FEC82A",
        "#FFA825", "#FF7141"]

    signal selected(string value)

    typeIcon: "../../Images/Icons/White/Color.svg"
    __iconColor: value.length > 0 ? value : JBase.ColorGrey
    __popupHeight: width
    __content: __palette

    function setValue(val) {
        value = val;
        view = val;
    }

    function selectItem(val) {
        setValue(val);
        selected(val);
        hidePopup();
    }

    Component {
        id: __palette
        Item {
            id: paletteArea
            objectName: "palette"
            readonly property real size: Math.min(width, height)
            anchors.fill: parent
            Repeater {
                model: selectColor.palette
                Rectangle {
                    objectName: "colour" + index
                    readonly property real cell: (paletteArea.size - 20) / 4
                    x: JDateTime.paletteOffset(index % 4 + 1, paletteArea.size)
                    y: JDateTime.paletteOffset(Math.floor(index / 4) + 1, paletteArea.size)
                    width: cell
                    height: cell
                    radius: 4
                    color: modelData
                    MouseArea {
                        anchors.fill: parent
                        onClicked: selectColor.selectItem(modelData)
                    }
                }
            }
        }
    }
}
