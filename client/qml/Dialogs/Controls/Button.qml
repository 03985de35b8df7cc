import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase

// An icon button; checkable ones keep a state shown by a bar along the bottom.
Item {
    id: button

    property string buttonImage: "../../Images/Icons/Grey/delete.svg"
    property string imageColor: JBase.ColorGrey
    property bool checkable: false
    property bool checked: false
    property int iconSize: 16
    property int verticalOffset: 0

    signal clicked()
    signal toggled(bool flag)
    signal mouseContains()

    width: 28
    height: 28

    function containsMouse() {
        return __area.containsMouse;
    }

    ClickIndicator {
        id: __indicator
        hovered: __area.containsMouse
        pressed: __area.pressed
    }

    Icon {
        width: button.iconSize
        height: button.iconSize
        anchors.centerIn: parent
        anchors.verticalCenterOffset: button.verticalOffset
        source: button.buttonImage
        color: button.imageColor
    }

    Rectangle {
        visible: button.checkable
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: button.checked ? JBase.ColorActive : JBase.ColorDisable
    }

    MouseArea {
        id: __area
        anchors.fill: parent
        hoverEnabled: true
        onEntered: button.mouseContains()
        onPressed: __indicator.click(width / 2, height / 2)
        onClicked: {
            if (button.checkable) {
                button.checked = !button.checked;
                button.toggled(button.checked);
            } else {
                button.clicked();
            }
        }
    }
}
