import QtQuick 2.12

// A collapsible section: its children stand in a column under the header.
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
    readonly property int expandedHeight: {
        var content = useImplicitHeight ? __content.implicitHeight : minimalHeight;
        var full = __header.height + content + 6;
        if (minimalHeight > 0)
            full = Math.max(full, __header.height + minimalHeight + 6);
        return full;
    }

    width: 250
    height: __header.isCollaps ? __header.height : expandedHeight
    clip: true

    Behavior on height {
        enabled: group.__ready
        NumberAnimation { duration: 150 }
    }
    property bool __ready: false

    Header {
        id: __header
        width: group.width
        text: QT_TRANSLATE_NOOP("Header", "Characteristics")
        icon: "../../Images/Icons/Grey/characteristics.svg"
        onClicked: {
            if (!isCollaps)
                __content.visible = true;
            __fade.to = isCollaps ? 0 : 1;
            __fade.restart();
        }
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
        onStopped: __content.visible = __content.opacity > 0
    }

    Component.onCompleted: __ready = true
}
