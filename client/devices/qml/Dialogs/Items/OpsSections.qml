import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one alarm section (a loop, relay or sensor of a panel, or a
// group of sections): its name, type, area and address, and the buttons that
// arm and disarm it. A group keeps its type, area and address as stored.
Item {
    id: sectionEditor

    property var object: null
    property var areasModel: null

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property int objectType: 1
    property int objectDevice: 0
    property string objectDeviceName: ""
    property int objectArea: 0
    property string objectAreaName: ""
    property int objectAddress: 0
    property int objectGroup: 0

    // Code, text and icon of the types offered; 5 is a group.
    readonly property var sectionTypes: [
        [1, QT_TR_NOOP("Relay"), "ops_section_0.svg"],
        [2, QT_TR_NOOP("Security tire"), "ops_section_1.svg"],
        [3, QT_TR_NOOP("Fire tire"), "ops_section_2.svg"],
        [4, QT_TR_NOOP("Security-fire tire"), "ops_section_3.svg"],
        [6, QT_TR_NOOP("Sensor"), "ops_section_5.svg"]
    ]
    readonly property bool isGroup: objectType === 5
    readonly property bool guardShown: objectId > 0 && objectDevice > 0 && (objectAddress > 0 || objectType <= 5)

    readonly property alias nameField: __name
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias guardButton: __guard
    readonly property alias unguardButton: __unguard
    readonly property alias deviceField: __device
    readonly property alias typeBox: __type
    readonly property alias typesModel: __typesModel
    readonly property alias areaBox: __area
    readonly property alias addressField: __address

    width: 750
    height: 600

    function typeName(type) {
        for (var i = 0; i < sectionTypes.length; ++i)
            if (sectionTypes[i][0] === type)
                return qsTr(sectionTypes[i][1]);
        return qsTr("Unknown type");
    }

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __num(field) {
        var value = Number(object.link(field));
        return isNaN(value) ? 0 : value;
    }
    function __text(field) {
        var value = object.view(field);
        return value === undefined || value === null ? "" : String(value);
    }

    function onObjectUpdated() {
        if (!object)
            return;
        // A record without an id, stored or new, is waited for on its tree row
        // until it has one.
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = __text("name");
        objectType = object.value("type") === undefined ? 1 : __num("type");
        objectDevice = __num("device");
        objectDeviceName = __text("device");
        objectArea = __num("area");
        objectAreaName = objectArea === 0 ? "" : __text("area");
        objectAddress = __num("address");
        objectGroup = __num("group");
        if (objectServer > 0 && !areasModel && typeof provider !== "undefined" && provider)
            areasModel = provider.sectionModelCached("Areas", objectServer);
        updateDialog();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("OpsSections", objectId);
    }

    function updateDialog() {
        __save.activate();
        __name.value = objectName;
        __device.value = objectDeviceName;
        __typesModel.clear();
        for (var i = 0; i < sectionTypes.length; ++i)
            __typesModel.append({ itemValue: sectionTypes[i][0], itemView: qsTr(sectionTypes[i][1]),
                                  itemIcon: "../../Images/Icons/White/" + sectionTypes[i][2] });
        __type.value = objectType;
        __type.view = typeName(objectType);
        __area.value = objectArea;
        __area.view = objectAreaName;
        __address.value = String(objectAddress);
    }

    function __number(text) {
        var value = Math.floor(Number(text));
        return isNaN(value) ? 0 : value;
    }

    function params() {
        return { ":name": __name.value, ":device": objectDevice,
                 ":type": isGroup ? objectType : __type.value,
                 ":area": isGroup ? objectArea : __area.value,
                 ":address": isGroup ? objectAddress : __number(__address.value),
                 ":group": objectGroup };
    }

    function save() {
        if (!object)
            return false;
        var fields = params();
        if (object.id() === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = object.id();
            object.updateRecord(fields);
        }
        return true;
    }

    function deleteSection() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function command(operation) {
        if (object && objectId > 0)
            object.execute(operation, { "id": objectId, "device": objectDevice, "address": objectAddress,
                                        "type": objectType, "area": objectArea });
    }

    function __release() {
        JBase.deleteObject(areasModel);
        areasModel = null;
        var item = object;
        object = null;
        JBase.deleteObject(item);
    }

    Connections {
        target: sectionEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { sectionEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { sectionEditor.__release(); }
    }

    ListModel { id: __typesModel }

    Column {
        x: 10
        y: 10
        width: 440
        spacing: 8

        Row {
            spacing: 6
            MainButton {
                id: __save
                width: 90
                height: 25
                marker: "SAVE ITEM"
                onClicked: sectionEditor.save()
            }
            ButtonIcon {
                id: __delete
                objectName: "deleteButton"
                width: 23
                height: 23
                enabled: sectionEditor.objectId > 0
                opacity: enabled ? 1 : 0.4
                buttonImage: "../../Images/Icons/Grey/delete.svg"
                imageColor: JBase.ColorGrey
                onClicked: sectionEditor.deleteSection()
            }
            ButtonIcon {
                id: __guard
                objectName: "guardButton"
                width: 23
                height: 23
                visible: sectionEditor.guardShown
                buttonImage: "../../Images/Icons/Grey/guard.svg"
                imageColor: JBase.ColorGrey
                onClicked: sectionEditor.command("guard(params)")
            }
            ButtonIcon {
                id: __unguard
                objectName: "unguardButton"
                width: 23
                height: 23
                visible: sectionEditor.guardShown
                buttonImage: "../../Images/Icons/Grey/unguard.svg"
                imageColor: JBase.ColorGrey
                onClicked: sectionEditor.command("unguard(params)")
            }
        }
        Kit.TextEdit {
            id: __name
            objectName: "nameField"
            width: parent.width
            label: qsTr("Name")
            labelWidth: 110
            placeholder: qsTr("inter section name")
            controller.notNull: true
        }

        EditorHeader { text: qsTr("Characteristics") }
        Kit.TextEdit {
            id: __device
            objectName: "deviceField"
            width: parent.width
            readOnly: true
            label: qsTr("Device")
            labelWidth: 110
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Controllers.svg"
        }
        ComboBox {
            id: __type
            objectName: "typeBox"
            width: parent.width
            visible: !sectionEditor.isGroup
            label: qsTr("Type")
            labelWidth: 110
            placeholder: qsTr("Empty")
            listModel: __typesModel
            controller.notNull: true
        }
        ComboBox {
            id: __area
            objectName: "areaBox"
            width: parent.width
            visible: !sectionEditor.isGroup
            label: qsTr("Area")
            labelWidth: 110
            placeholder: qsTr("Empty")
            type: ComboBox.ListTypes.Tree
            treeModel: sectionEditor.areasModel
        }
        Kit.TextEdit {
            id: __address
            objectName: "addressField"
            width: parent.width
            visible: !sectionEditor.isGroup
            label: qsTr("Address")
            labelWidth: 110
            placeholder: qsTr("Empty")
            icon: "../../Images/Icons/White/Number.svg"
            validator: IntValidator { bottom: 0 }
        }
    }
}
