import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import Tessarin.ObjectProvider 1.0
import Tessarin.ObjectModel 1.0
import Tessarin.ObjectItem 1.0
import Tessarin.ObjectList 1.0
import Tessarin.DataProvider 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/Ui.js" as JUi
import "Common" as Common
import "Controls"
import "ServerSettings"

// What the servers keep about the operators, server by server: the access
// profiles, the operator accounts and the server-wide settings records.
Rectangle {
    id: editView

    property var servers: []
    property var sections: []
    property int currentServer: 0
    property int currentSection: 0
    property var modelProfiles: null
    property var modelUsers: null
    readonly property var serverEntries: provider.serversArray()
    readonly property int treeType: JUi.TreeView
    readonly property alias popup: __popup
    readonly property alias profileEditor: __profileEditor
    readonly property alias userEditor: __userEditor
    readonly property alias settingsTab: __settingsTab
    readonly property var profilesTree: __profilesTab.tree
    readonly property var usersTree: __usersTab.tree

    width: 950
    height: 650
    color: "#f7f8fc"

    // The editor pages report a shown record; nothing waits for it here.
    function loadComplite(section, id) {}

    function __closeEditors() {
        __profileEditor.close();
        __userEditor.close();
        __settingsTab.close();
    }

    function __makeModels() {
        __closeEditors();
        var released = [modelProfiles, modelUsers];
        modelProfiles = null;
        modelUsers = null;
        for (var i = 0; i < released.length; ++i) {
            if (released[i])
                released[i].deleteThis();
        }
        if (currentServer === 0)
            return;
        modelProfiles = provider.sectionModel("Profiles", currentServer, true);
        modelUsers = provider.sectionModel("Users", currentServer, true);
    }

    function selectServer(id) {
        if (id === currentServer)
            return;
        currentServer = id;
        __makeModels();
        showSection(currentSection, true);
    }

    function showSection(index, again) {
        if (index === currentSection && !again)
            return;
        currentSection = index;
        if (index !== 2)
            __settingsTab.close();
        if (index === 2 && currentServer !== 0)
            __settingsTab.activate(0);
    }

    Rectangle {
        id: __serversBar
        width: parent.width
        height: 56
        color: "#e3e6ed"
        Repeater {
            id: __serverButtons
            model: editView.serverEntries
            Item {
                id: __serverButton
                objectName: "server_" + modelData.id
                readonly property int serverId: modelData.id
                readonly property bool selected: editView.currentServer === serverId
                signal clicked()
                onClicked: editView.selectServer(serverId)
                x: 8 + 168 * index
                y: 0
                width: 160
                height: 56
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 4
                    color: __serverButton.selected ? "#f7f8fc" : (__serverArea.containsMouse ? "#eef0f5" : "transparent")
                }
                Common.Icon {
                    x: 12
                    y: 10
                    width: 18
                    height: 18
                    source: "../../Images/Icons/White/Servers.svg"
                    color: JBase.ColorGrey
                }
                Text {
                    objectName: "serverName"
                    x: 38
                    y: 10
                    width: parent.width - x - 6
                    elide: Text.ElideRight
                    text: modelData.name
                    font.pixelSize: 13
                    font.bold: __serverButton.selected
                    color: modelData.state === 2 ? JBase.ColorActive : (modelData.state === 1 ? JBase.ColorError : "#808080")
                }
                Text {
                    x: 38
                    y: 30
                    width: parent.width - x - 6
                    elide: Text.ElideRight
                    text: modelData.description
                    font.pixelSize: 11
                    color: "#808080"
                }
                MouseArea {
                    id: __serverArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: __serverButton.clicked()
                }
            }
            onItemAdded: {
                var list = editView.servers.slice();
                list.push(item);
                editView.servers = list;
            }
        }
    }

    Item {
        id: __sectionsBar
        y: __serversBar.height
        width: parent.width
        height: 34
        visible: editView.currentServer !== 0
        Repeater {
            model: editView.currentServer !== 0 ? [QT_TR_NOOP("PROFILES"), QT_TR_NOOP("USERS"), QT_TR_NOOP("SETTINGS")] : []
            TabButton {
                objectName: "section_" + modelData
                x: 120 * index
                width: 120
                height: 34
                text: qsTr(modelData)
                checked: editView.currentSection === index
                onClicked: {
                    checked = Qt.binding(function() { return editView.currentSection === index; });
                    editView.showSection(index, false);
                }
            }
            onItemAdded: {
                var list = editView.sections.slice();
                list.push(item);
                editView.sections = list;
            }
        }
    }

    Item {
        id: __content
        anchors.top: __sectionsBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.topMargin: 6
        visible: editView.currentServer !== 0

        RecordTab {
            id: __profilesTab
            anchors.fill: parent
            visible: editView.currentSection === 0
            section: "Profiles"
            server: editView.currentServer
            treeModel: editView.modelProfiles
            editor: __profileEditor
        }
        RecordTab {
            id: __usersTab
            anchors.fill: parent
            visible: editView.currentSection === 1
            section: "Users"
            server: editView.currentServer
            treeModel: editView.modelUsers
            editor: __userEditor
        }
        SettingsTab {
            id: __settingsTab
            objectName: "settingsTab"
            anchors.fill: parent
            visible: editView.currentSection === 2
            server: editView.currentServer
        }
    }

    ProfileEditor {
        id: __profileEditor
        objectName: "profileEditor"
        parent: __profilesTab.editorPart
        anchors.fill: parent
        anchors.margins: 10
        visible: false
    }

    UserEditor {
        id: __userEditor
        objectName: "userEditor"
        parent: __usersTab.editorPart
        anchors.fill: parent
        anchors.margins: 10
        visible: false
        profilesModel: editView.modelProfiles
    }

    Common.Popup {
        id: __popup
        objectName: "popup"
        anchors.fill: parent
    }

    Component.onCompleted: {
        if (serverEntries.length === 0)
            return;
        currentServer = serverEntries[0].id;
        __makeModels();
        showSection(0, true);
    }

    Component.onDestruction: __closeEditors()
}
