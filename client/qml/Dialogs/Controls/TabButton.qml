import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A tab of a tab row.
Item {
    id: tab

    property bool checked: false
    property alias text: __text.text
    property alias textColor: __text.color

    signal clicked()
    signal toggled(bool flag)
    signal mouseContains()

    width: 100
    height: 28

    function containsMouse() {
        return __area.containsMouse;
    }

    Rectangle {
        anchors.fill: parent
        color: tab.checked ? "#05000000" : "#03000000"
        visible: __area.containsMouse
    }

    Text {
        id: __text
        anchors.centerIn: parent
        text: qsTr("Tab")
        color: JBase.ColorCaption
        font.pixelSize: 12
        font.bold: tab.checked
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: tab.checked ? JBase.ColorAttantion : JBase.ColorTransparent
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onEntered: tab.mouseContains()
        onClicked: {
            tab.checked = !tab.checked;
            tab.toggled(tab.checked);
            tab.clicked();
        }
    }
}
