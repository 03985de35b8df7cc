import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// A small drop-down of texts: the chosen one is shown, a click lists all.
Item {
    id: choiceList

    property var options: []
    property int currentIndex: -1
    readonly property string currentText: currentIndex >= 0 && currentIndex < options.length
                                          ? String(options[currentIndex]) : ""
    readonly property alias opened: __list.visible

    signal chosen(int index)

    width: 110
    height: 24
    z: __list.visible ? 100 : 0

    function choose(index) {
        currentIndex = index;
        __list.visible = false;
        chosen(index);
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: JControll.White
        border.color: JControll.BorderColor
        Text {
            x: 6
            width: parent.width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: choiceList.currentText
            elide: Text.ElideRight
            font.pixelSize: 11
            color: JControll.Important
        }
        MouseArea {
            anchors.fill: parent
            enabled: choiceList.options.length > 0
            onClicked: __list.visible = !__list.visible
        }
    }

    Rectangle {
        id: __list
        y: choiceList.height
        width: choiceList.width
        height: __column.height
        visible: false
        color: JControll.White
        border.color: JControll.BorderColor
        Column {
            id: __column
            Repeater {
                model: choiceList.options
                Rectangle {
                    width: choiceList.width
                    height: 22
                    color: index === choiceList.currentIndex ? JControll.Deep : "transparent"
                    Text {
                        x: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        font.pixelSize: 11
                        color: JControll.Important
                    }
                    MouseArea { anchors.fill: parent; onClicked: choiceList.choose(index) }
                }
            }
        }
    }
}
