import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A collapsible group of access rule switches: its children stand in a column
// under the header, whose links at the right set every switch of the group to
// "No", "View only" or "Full".
Item {
    id: group

    property int minimalHeight: 30
    property int bypassFirst: 0
    property int bypassLast: 0
    property bool useImplicitHeight: true
    default property alias _contentChildren: __content.children
    property alias header: __header
    property alias spacing: __content.spacing
    readonly property alias contentVisible: __content.visible
    readonly property alias headerHeight: __header.height
    readonly property int expandedHeight: {
        var full = __header.height + (useImplicitHeight ? __content.implicitHeight : minimalHeight) + 6;
        if (useImplicitHeight && minimalHeight > 0)
            full = Math.max(full, __header.height + minimalHeight + 6);
        return full;
    }

    signal selectedNo()
    signal selectedViewOnly()
    signal selectedFull()

    width: 250
    height: __header.isCollaps ? __header.height : expandedHeight
    clip: true

    Behavior on height {
        enabled: group.__ready
        NumberAnimation { duration: 150; easing.type: Easing.InOutQuad }
    }
    property bool __ready: false

    Header {
        id: __header
        width: group.width - __links.width - 8
        text: QT_TRANSLATE_NOOP("Header", "Characteristics")
        icon: "../../Images/Icons/Grey/characteristics.svg"
        onClicked: {
            if (!isCollaps)
                __content.visible = true;
            __fade.to = isCollaps ? 0 : 1;
            __fade.restart();
        }
    }

    Row {
        id: __links
        anchors.right: parent.right
        height: __header.height
        spacing: 12
        Repeater {
            model: [
                { "objectName": "linkNo", "text": QT_TR_NOOP("No") },
                { "objectName": "linkViewOnly", "text": QT_TR_NOOP("View only") },
                { "objectName": "linkFull", "text": QT_TR_NOOP("Full") }
            ]
            Text {
                objectName: modelData.objectName
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr(modelData.text)
                font.pixelSize: 12
                font.underline: __linkArea.containsMouse
                color: JBase.ColorEnable
                MouseArea {
                    id: __linkArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: group.__select(index)
                }
            }
        }
    }

    function __select(index) {
        if (index === 0)
            selectedNo();
        else if (index === 1)
            selectedViewOnly();
        else
            selectedFull();
    }

    Column {
        id: __content
        y: __header.height + 3
        width: group.width
        visible: !__header.isCollaps
        opacity: __header.isCollaps ? 0 : 1
    }

    NumberAnimation {
        id: __fade
        target: __content
        property: "opacity"
        duration: 150
        easing.type: Easing.InOutQuad
        onStopped: __content.visible = __content.opacity > 0
    }

    Component.onCompleted: __ready = true
}
