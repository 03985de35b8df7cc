import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// A captioned field that picks one row of a list in its own pop-up.
CaptionedPicker {
    id: selectList

    property int value: 0
    property string delegateName: ""
    property var listModel: null
    property int listHeight: 200
    property bool hideListIcons: false

    signal selected(int value, string view)

    __content: __listContent
    __popupHeight: listHeight

    function selectItem(value, view, icon) {
        selected(value, view);
        hidePopup();
        selectList.value = value;
        selectList.view = view;
        selectList.typeIcon = icon;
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
