import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Accesses.js" as JAccesses
import "../../Scripts/Affiliation.js" as JAffiliation
import "../Controls"
import "PersonPanels"

// The editor of a post: its name and code, and for a stored post the groups
// its rights allow: the time and attendance settings with the work areas
// (when the post keeps time and attendance), the own areas and the access
// rights. Saving writes the name, then the access rights and the time and
// attendance settings.
Item {
    id: posts

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property bool vorn: false
    property var rights: ({})
    property var accessModels: null
    property var vornModels: null
    property var created: []
    readonly property alias accessesPanel: __accessesPanel
    readonly property alias vornGroups: __vornGroups
    readonly property alias nameInput: __name
    readonly property alias saveButton: __save
    readonly property bool vornShown: __vornGroups.vornShown
    readonly property bool ownAreasShown: __vornGroups.ownShown
    readonly property bool accessesShown: objectId !== 0 && accessModels !== null

    function __editView() { return typeof editView !== "undefined" && editView ? editView : null; }

    function __available(rule) {
        return provider && objectServer !== 0 ? provider.isAvailable(objectServer, rule) : false;
    }

    function setObject(value) {
        object = value;
        __read();
        __name.forceActiveFocus();
    }

    function __read() {
        if (!object)
            return;
        objectId = object.id();
        objectServer = object.server();
        var granted = {};
        var names = ["VornAffiliation", "OwnAreas", "Accesses", "SkudDevices", "Schedules"];
        for (var i = 0; i < names.length; ++i)
            granted[names[i]] = __available(names[i]);
        rights = granted;
        __name.text = objectId !== 0 ? object.view("name") : "";
        vorn = objectId !== 0 && JBase.paramBoolean(object, "vorn");
        if (!accessModels && objectId !== 0 && granted["Accesses"] && granted["SkudDevices"] && granted["Schedules"]) {
            accessModels = JAccesses.accessModels(provider, objectServer, 2, objectId);
            created = created.concat(JAccesses.values(accessModels));
        }
        if (!vornModels && objectId !== 0 && (granted["VornAffiliation"] || granted["OwnAreas"])) {
            vornModels = JAffiliation.vornModels(provider, objectServer, 2, objectId, granted);
            created = created.concat(JAccesses.values(vornModels));
        }
        // The record is shown: its row stops waiting.
        if (__editView())
            __editView().loadComplite(object.section(), objectId);
    }

    // The record object reads its record after it is handed over.
    Connections {
        target: posts.object
        ignoreUnknownSignals: true
        function onUpdated() { posts.__read(); }
    }

    function save() {
        if (!object)
            return;
        var name = __name.text.trim();
        if (name.length === 0) {
            if (provider && provider.dataProvider())
                provider.dataProvider().showMessage(2, qsTr("Post`s save error..."),
                                                    qsTr("Not all required fields are filled in"));
            return;
        }
        if (object.id() === 0) {
            object.insertRecord({ ":name": name });
            return;
        }
        object.updateRecord({ ":name": name });
        if (accessesShown)
            __accessesPanel.save();
        if (vorn)
            __vornGroups.save();
    }

    function remove() {
        if (object && object.id() !== 0)
            object.deleteRecord();
    }

    Component.onDestruction: {
        for (var i = 0; i < created.length; ++i)
            JBase.deleteObject(created[i]);
    }

    Flickable {
        anchors.fill: parent
        anchors.margins: 20
        anchors.bottomMargin: 60
        contentHeight: __content.height
        clip: true

        Column {
            id: __content
            width: parent.width
            spacing: 12
            Rectangle {
                width: Math.min(parent.width, 420)
                height: 34
                radius: 4
                color: JBase.ColorWhite
                border.color: JBase.ColorBorder
                OneLineInput {
                    id: __name
                    objectName: "postName"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    font.pixelSize: 16
                    Keys.onReturnPressed: posts.save()
                }
                Text {
                    objectName: "namePlaceholder"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    visible: __name.text.length === 0
                    text: qsTr("inter post name")
                    font.pixelSize: 16
                    color: JBase.ColorDescription
                }
            }
            Text {
                objectName: "code"
                text: qsTr("Code") + ": " + posts.objectId
                font.pixelSize: 12
                color: JBase.ColorCaption
            }

            VornGroups {
                id: __vornGroups
                type: 2
                owner: posts.objectId
                server: posts.objectServer
                vorn: posts.vorn
                models: posts.vornModels
            }
            Column {
                objectName: "accessesGroup"
                width: parent.width
                spacing: 6
                visible: posts.accessesShown
                Text { text: qsTr("Accesses"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                Accesses {
                    id: __accessesPanel
                    objectName: "accessesPanel"
                    width: parent.width
                    type: 2
                    owner: posts.objectId
                    server: posts.objectServer
                    channelsModel: posts.accessModels ? posts.accessModels.channels : null
                    schedulesModel: posts.accessModels ? posts.accessModels.schedules : null
                    accessesModel: posts.accessModels ? posts.accessModels.accesses : null
                    affiliationObject: posts.accessModels ? posts.accessModels.membership : null
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 12
        SlideButton {
            id: __delete
            objectName: "delete"
            width: 120
            height: 34
            Component.onCompleted: setEnable(posts.objectId !== 0)
            onClicked: posts.remove()
        }
        MainButton {
            id: __save
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            onClicked: posts.save()
        }
    }

    onObjectIdChanged: __delete.setEnable(objectId !== 0)
}
