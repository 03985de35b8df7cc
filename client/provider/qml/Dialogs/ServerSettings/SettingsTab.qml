import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common"
import ".." as Page

// The server-wide settings of the selected server: a tab per settings
// section, each showing record 1 of its section in that section's editor page.
Item {
    id: settingsTab

    property int server: 0
    property int current: -1
    property var object: null
    readonly property alias itemView: __itemView

    readonly property var tabs: [
        { "caption": QT_TR_NOOP("Access control"), "icon": "../../Images/Icons/White/EmMarine.svg",
          "section": "SkudRfidSettings" },
        { "caption": QT_TR_NOOP("Video server"), "icon": "../../Images/Icons/White/VideoDevices.svg",
          "section": "VideoServerSettings" },
        { "caption": QT_TR_NOOP("Intercom"), "icon": "../../Images/Icons/White/IntercomDevices.svg",
          "section": "IntercomSettings" }
    ]

    function __release() {
        __itemView.refreshed();
        __itemView.visible = false;
        if (object) {
            object.deleteThis();
            object = null;
        }
    }

    // Shows a tab: the record with id 1 of its section on the server, in the
    // page "Items/<section>.qml"; a section without a page of its own shows
    // the empty card, as the section pages do.
    function activate(index) {
        __release();
        current = index;
        if (index < 0 || index >= tabs.length || server === 0)
            return;
        object = provider.getItem(tabs[index].section, 1, server);
        if (!object)
            return;
        __itemView.loadForSection(object, tabs[index].section, {});
        __itemView.visible = true;
    }

    function close() {
        __release();
        current = -1;
    }

    Row {
        id: __tabs
        x: 10
        height: 36
        spacing: 4
        Repeater {
            model: settingsTab.tabs
            Rectangle {
                objectName: "settingsTab_" + modelData.section
                width: 200
                height: 32
                radius: 4
                color: settingsTab.current === index ? "#e3e6ed" : "transparent"
                Icon {
                    x: 10
                    width: 18
                    height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    source: modelData.icon
                    color: JBase.ColorGrey
                }
                Text {
                    x: 36
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr(modelData.caption)
                    color: JBase.ColorImportant
                    font.pixelSize: 13
                    font.bold: settingsTab.current === index
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: if (settingsTab.current !== index) settingsTab.activate(index)
                }
            }
        }
    }

    Page.ItemView {
        id: __itemView
        objectName: "settingsItemView"
        anchors.top: __tabs.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        visible: false
    }

    Component.onDestruction: {
        if (object)
            object.deleteThis();
    }
}
