import QtQuick 2.12
import "../Controls"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The captioned field of the pickers that draw their own pop-up (SelectList,
// SelectColor, SelectFile): caption, shown text or `emptyText`, icon, a
// button, and the pop-up with a transparent layer twice the size of the page
// that closes it on a click outside. The picker gives the pop-up's content.
Item {
    id: picker

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: ""
    property string emptyText: QT_TR_NOOP("nothing")
    property string typeIcon: ""
    property string view: ""
    property string type: ""
    // What the pop-up shows and its height.
    property Component __content: null
    property int __popupHeight: 200
    // False: the button emits buttonClicked instead of opening the pop-up.
    property bool __ownPopup: true
    property string __buttonColor: "#2FA267"
    property string __buttonImage: "../../Images/Icons/Controls/list.svg"
    property string __iconColor: JBase.ColorGrey
    property Item __layer: null
    readonly property alias field: __field

    signal buttonClicked()

    width: 250
    height: 28

    function __root() {
        var item = picker;
        while (item.parent)
            item = item.parent;
        return item;
    }

    function showPopup() {
        if (__layer)
            return;
        __layer = __layerComponent.createObject(__root());
    }

    function hidePopup() {
        if (__layer)
            __layer.destroy();
        __layer = null;
    }

    Component.onDestruction: hidePopup()

    CaptionText {
        id: __caption
        captionOnTop: picker.captionOnTop
        captionWidth: picker.captionWidth
        caption: qsTr(picker.caption)
    }

    Rectangle {
        id: __field
        x: __caption.fieldX
        y: __caption.fieldY
        width: __caption.fieldWidth
        height: __caption.fieldHeight
        radius: JControll.Radius
        color: JBase.ColorTransparent
        border.width: 1
        border.color: JBase.ColorBorder

        Icon {
            id: __icon
            visible: picker.typeIcon.length > 0
            x: JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: picker.typeIcon
            color: picker.__iconColor
        }

        Text {
            objectName: "shown"
            anchors.left: parent.left
            anchors.right: __button.left
            anchors.leftMargin: (__icon.visible ? 14 + JControll.Margin : 0) + JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            text: picker.view.length > 0 ? qsTr(picker.view) : qsTr(picker.emptyText)
            font.pixelSize: JControll.TextFontSize
            color: picker.view.length > 0 ? JBase.ColorImportant : JBase.ColorDescription
            elide: Text.ElideRight
        }

        SelectButton {
            id: __button
            objectName: "popupButton"
            anchors.right: parent.right
            anchors.rightMargin: JControll.Margin
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            buttonColor: picker.__buttonColor
            buttonImage: picker.__buttonImage
            onClicked: picker.__ownPopup ? picker.showPopup() : picker.buttonClicked()
        }
    }

    Component {
        id: __layerComponent
        Item {
            id: layer
            objectName: "selectPopup"
            property alias panel: __panel
            // Twice the page, so that a click anywhere outside closes the pop-up.
            x: -parent.width / 2
            y: -parent.height / 2
            width: parent.width * 2
            height: parent.height * 2
            z: 1000

            MouseArea {
                anchors.fill: parent
                onClicked: picker.hidePopup()
            }

            Rectangle {
                id: __panel
                objectName: "panel"
                readonly property point origin: picker.mapToItem(layer, 0, picker.height + 3)
                x: origin.x
                y: origin.y
                width: picker.width
                height: picker.__popupHeight
                radius: JControll.Radius
                color: JControll.ListColor
                border.width: 1
                border.color: JControll.BorderColor
                clip: true

                MouseArea { anchors.fill: parent }

                Loader {
                    anchors.fill: parent
                    sourceComponent: picker.__content
                }
            }
        }
    }
}
