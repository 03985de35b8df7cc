import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A captioned field that picks one row of a list in its own pop-up. The colour
// picker (SelectColor) is the same field with a palette in the pop-up.
Item {
    id: selectList

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: ""
    property string emptyText: "nothing"
    property string typeIcon: ""
    property int value: 0
    property string view: ""
    property string type: ""
    property string delegateName: ""
    property var listModel: null
    property int listHeight: 200
    property bool hideListIcons: false
    // What the pop-up shows, and its height; the colour picker gives its own.
    property Component __content: __listContent
    property int __popupHeight: listHeight
    property string __buttonColor: "#2FA267"
    property string __buttonImage: "../../Images/Icons/Controls/list.svg"
    property string __iconColor: JBase.ColorGrey
    property Item __layer: null
    readonly property alias field: __field

    signal selected(int value, string view)

    width: 250
    height: 28

    function selectItem(value, view, icon) {
        selected(value, view);
        hidePopup();
        selectList.value = value;
        selectList.view = view;
        selectList.typeIcon = icon;
    }

    function __root() {
        var item = selectList;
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
        captionOnTop: selectList.captionOnTop
        captionWidth: selectList.captionWidth
        caption: qsTr(selectList.caption)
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
            visible: selectList.typeIcon.length > 0
            x: JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            width: 14
            height: 14
            source: selectList.typeIcon
            color: selectList.__iconColor
        }

        Text {
            objectName: "shown"
            anchors.left: parent.left
            anchors.right: __button.left
            anchors.leftMargin: (__icon.visible ? 14 + JControll.Margin : 0) + JControll.Margin * 2
            anchors.verticalCenter: parent.verticalCenter
            text: selectList.view.length > 0 ? qsTr(selectList.view) : qsTr(selectList.emptyText)
            font.pixelSize: JControll.TextFontSize
            color: selectList.view.length > 0 ? JBase.ColorImportant : JBase.ColorDescription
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
            buttonColor: selectList.__buttonColor
            buttonImage: selectList.__buttonImage
            onClicked: selectList.showPopup()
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
                onClicked: selectList.hidePopup()
            }

            Rectangle {
                id: __panel
                objectName: "panel"
                readonly property point origin: selectList.mapToItem(layer, 0, selectList.height + 3)
                x: origin.x
                y: origin.y
                width: selectList.width
                height: selectList.__popupHeight
                radius: JControll.Radius
                color: JControll.ListColor
                border.width: 1
                border.color: JControll.BorderColor
                clip: true

                MouseArea { anchors.fill: parent }

                Loader {
                    anchors.fill: parent
                    sourceComponent: selectList.__content
                }
            }
        }
    }

    Component {
        id: __listContent
        ListView {
            objectName: "rows"
            anchors.fill: parent
            anchors.margins: JControll.Margin
            clip: true
            model: selectList.listModel
            delegate: Item {
                id: row
                width: parent ? parent.width : 0
                height: JControll.ItemHeight
                Icon {
                    visible: !selectList.hideListIcons
                    width: 20
                    height: 20
                    anchors.verticalCenter: parent.verticalCenter
                    source: itemIcon
                    color: JBase.ColorGrey
                }
                Text {
                    x: selectList.hideListIcons ? 0 : 28
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(itemView)
                    font.pixelSize: 12
                    color: JControll.Caption
                }
                Ripple {
                    id: rowRipple
                    finalSize: row.width * 2
                    duration: 250
                    onFinished: selectList.selectItem(itemValue, itemView, itemIcon)
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: rowRipple.start(mouse.x, mouse.y)
                    onDoubleClicked: rowRipple.start(mouse.x, mouse.y)
                }
            }
        }
    }
}
