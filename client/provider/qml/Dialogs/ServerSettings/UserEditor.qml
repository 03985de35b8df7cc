import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The editor of an operator account of a server: name, activity, access
// profile, login and password. The password is sent as typed.
Item {
    id: userEditor

    property var object: null
    property var profilesModel: null
    readonly property alias nameEdit: __name
    readonly property alias activeCheck: __active
    readonly property alias profileBox: __profile
    readonly property alias loginEdit: __login
    readonly property alias passwordEdit: __password

    function __release() {
        if (object) {
            object.deleteThis();
            object = null;
        }
    }

    function read() {
        var existing = object && object.id() !== 0;
        __name.setValue(existing ? object.view("name") : "");
        __login.updateValue(existing ? object.view("login") : "");
        __password.updateValue(existing ? object.view("password") : "");
        __profile.value = existing ? object.link("profile") : 0;
        __profile.view = existing ? object.view("profile") : "";
        __active.value = existing ? Boolean(Number(object.value("active"))) : false;
        __delete.setEnable(existing);
    }

    function open(value) {
        if (value !== object)
            __release();
        object = value;
        read();
        visible = object !== null;
    }

    function create(server, model) {
        __release();
        open(provider.createItem("Users", server, model));
    }

    function close() {
        __release();
        visible = false;
    }

    function save() {
        if (!object || !__name.controller.check())
            return;
        var id = object.id();
        var fields = { ":name": __name.value.trim(), ":profile": __profile.value, ":login": __login.value.trim(),
            ":password": __password.value, ":active": __active.value, ":id": id };
        if (id === 0)
            object.insertRecord(fields);
        else
            object.updateRecord(fields);
    }

    function remove() {
        if (object && object.id() !== 0 && object.id() !== 1)
            object.deleteRecord();
    }

    Connections {
        target: userEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { userEditor.read(); }
    }

    Rectangle {
        anchors.fill: parent
        color: "#fafafa"
        border.width: 1
        border.color: "#c2c4cf"
        radius: 5
    }

    Column {
        x: 20
        y: 14
        width: parent.width - 40
        spacing: 12
        Item {
            width: parent.width
            height: 34
            CaptionEdit {
                id: __name
                objectName: "userName"
                width: parent.width - 60
                placeholder: qsTr("inter user name")
                controller.notNull: true
            }
            SlideButton {
                id: __delete
                objectName: "deleteUser"
                anchors.right: parent.right
                icon: "../../Images/Icons/Controls/delete.svg"
                onClicked: userEditor.remove()
            }
        }
        Check {
            id: __active
            objectName: "userActive"
            caption: qsTr("Active")
        }
        Group {
            width: parent.width
            spacing: 8
            ComboBox {
                id: __profile
                objectName: "userProfile"
                width: parent.width
                label: qsTr("Profile")
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: userEditor.profilesModel
            }
            TextEdit {
                id: __login
                objectName: "userLogin"
                width: parent.width
                label: qsTr("Login")
                placeholder: qsTr("Empty")
            }
            TextEdit {
                id: __password
                objectName: "userPassword"
                width: parent.width
                label: qsTr("Password")
                placeholder: qsTr("Empty")
                echoMode: TextInput.Password
            }
        }
    }

    MainButton {
        objectName: "saveUser"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        width: 140
        height: 32
        marker: qsTr("SAVE ITEM")
        onClicked: userEditor.save()
    }
}
