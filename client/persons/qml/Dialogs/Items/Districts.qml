import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Accesses.js" as JAccesses
import "../../Scripts/Affiliation.js" as JAffiliation
import "../../Scripts/Districts.js" as JDistricts
import "../Controls"
import "PersonPanels"

// The editor of a district: its parent, type and name (an entrance or a flat
// is named by its number, which is also its call prefix), and for a stored
// district the groups its module flags and the operator's rights allow:
// intercom settings, time and attendance, work and own areas, parking and
// access rights. A district never stands under itself or under one of its
// own descendants.
Item {
    id: districts

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property int districtType: 0
    property int parentType: 0
    property bool vorn: false
    property bool parking: false
    property bool intercom: false
    property var rights: ({})
    property var districtsModel: null
    property var accessModels: null
    property var vornModels: null
    property var parkingModels: null
    property var intercomAbonent: null
    property var created: []
    readonly property alias nameEdit: __name
    readonly property alias typeBox: __type
    readonly property alias parentBox: __parent
    readonly property alias typesModel: __types
    readonly property alias callPrefix: __prefix
    readonly property alias description: __description
    readonly property alias saveButton: __save
    readonly property alias deletePopup: __deletePopup
    readonly property alias accessesPanel: __accessesPanel
    readonly property alias vornGroups: __vornGroups
    readonly property alias parkingPanel: __parkingPanel
    readonly property alias intercomPanel: __intercomPanel

    function __editView() { return typeof editView !== "undefined" && editView ? editView : null; }
    function __available(rule) { return provider && objectServer !== 0 ? provider.isAvailable(objectServer, rule) : false; }
    function __message(type, title, text) {
        if (provider && provider.dataProvider())
            provider.dataProvider().showMessage(type, title, text);
    }

    function setObject(value) {
        object = value;
        __read();
    }

    // The parent of a district as the districts list holds it.
    function parentOf(id) {
        var list = districtsModel ? districtsModel.object() : null;
        if (!list)
            return 0;
        for (var row = 0; row < list.rowCount(); ++row) {
            if (list.id(row) === id)
                return list.link(row, "parent");
        }
        return 0;
    }
    function typeOf(id) {
        var list = districtsModel ? districtsModel.object() : null;
        if (!list || id === 0)
            return 0;
        for (var row = 0; row < list.rowCount(); ++row) {
            if (list.id(row) === id)
                return Number(list.value(row, "type")) || Number(String(list.flags(row, "id")).charAt(0)) || 0;
        }
        return 0;
    }

    // Each model once, when the record shows that it is wanted.
    function __createModels() {
        if (!districtsModel) {
            // The parent tree leaves out the district and everything under it.
            provider.createGroups();
            provider.appendGroup("id", "Districts", true, objectId);
            districtsModel = provider.treeModelCached("Districts", objectServer);
            created.push(districtsModel);
        }
        if (objectId === 0 || object.recordsCount() === 0)
            return;
        if (!accessModels && rights["Accesses"]) {
            accessModels = JAccesses.accessModels(provider, objectServer, 3, objectId);
            created = created.concat(JAccesses.values(accessModels));
        }
        if (!vornModels && (rights["VornAffiliation"] || rights["OwnAreas"])) {
            vornModels = JAffiliation.vornModels(provider, objectServer, 3, objectId, rights);
            created = created.concat(JAccesses.values(vornModels));
        }
        if (!parkingModels && rights["ParkingAccesses"] && parking) {
            parkingModels = JAccesses.parkingModels(provider, objectServer, 3, objectId);
            created = created.concat(JAccesses.values(parkingModels));
        }
        if (!intercomAbonent && rights["IntercomAffiliation"] && intercom) {
            intercomAbonent = provider.getItem("IntercomAbonent", JBase.paramLink(object, "intercom_abonent"), objectServer);
            created.push(intercomAbonent);
        }
    }

    function __read() {
        if (!object)
            return;
        objectId = object.id();
        objectServer = object.server();
        var granted = {};
        var names = ["VornAffiliation", "OwnAreas", "IntercomAffiliation"];
        for (var i = 0; i < names.length; ++i)
            granted[names[i]] = __available(names[i]);
        granted["ParkingAccesses"] = __available("ParkingAccesses") && __available("ParkingChannels");
        granted["Accesses"] = __available("Accesses") && __available("SkudDevices") && __available("Schedules");
        rights = granted;
        var isNew = objectId === 0;
        var page = __editView();
        vorn = !isNew && JBase.paramBoolean(object, "vorn");
        parking = !isNew && JBase.paramBoolean(object, "parking");
        intercom = !isNew && JBase.paramBoolean(object, "intercom");
        __createModels();
        if (isNew) {
            var parent = page && page.currentDistrict !== undefined ? page.currentDistrict : 0;
            __parent.value = parent;
            __parent.view = parent > 0 && page ? page.currentDistrictName : "";
            parentType = typeOf(parent);
            __name.setValue("");
            districtType = 0;
        } else {
            __parent.value = JBase.paramLink(object, "parent");
            __parent.view = JBase.paramView(object, "parent");
            parentType = Number(object.value("parent_type")) || 0;
            __name.setValue(JBase.paramView(object, "name"));
            districtType = Number(object.value("type")) || 0;
            __prefix.setValue(object.value("intercom_number") || 0);
        }
        updateTypes();
        if (page && typeof page.loadComplite === "function")
            page.loadComplite(object.section(), objectId);
    }

    Connections {
        target: districts.object
        ignoreUnknownSignals: true
        function onUpdated() { districts.__read(); }
    }

    // The type list, the description, the name's and the call prefix's mode
    // and the parent tree's filter follow the type and the parent's type.
    function updateTypes() {
        __types.clear();
        var allowed = JDistricts.allowedTypes(parentType);
        for (var i = 0; i < allowed.length; ++i)
            __types.append({ itemValue: allowed[i], itemView: qsTr(JDistricts.TypeNames[allowed[i]]),
                             itemIcon: JDistricts.typeIcon(allowed[i]) });
        __type.value = districtType;
        __type.view = districtType >= 1 && districtType <= 8 ? qsTr(JDistricts.TypeNames[districtType]) : "";
        if (districtType === 5)
            __description.text = qsTr("For the \"Building\" type, the name must contain the address of the house");
        else if (districtType === 6)
            __description.text = qsTr("For the \"Entrance\" type, the name should only contain its number");
        else if (districtType === 7)
            __description.text = qsTr("For the \"Flat\" type, the name should only contain its number");
        else
            __description.text = "";
        if (districtType === 6 || districtType === 7) {
            var number = JDistricts.numberName(__name.value);
            __name.setNumberMode();
            __name.setValue(number);
            __prefix.setValue(Number(number));
            __prefix.readOnly = true;
        } else {
            __name.setTextMode();
            __prefix.readOnly = false;
        }
        if (districtsModel) {
            var parents = JDistricts.parentTypes(districtType);
            if (parents.length > 0)
                districtsModel.setFieldsFilter({ "type": parents });
            else
                districtsModel.clearFilter();
        }
    }

    function chooseParent(id, name) {
        if (objectId !== 0 && JDistricts.isSelfOrDescendant(id, objectId, parentOf)) {
            __parent.value = 0;
            __parent.view = "";
            parentType = 0;
            updateTypes();
            __message(0, qsTr("Error"), qsTr("A division cannot be subordinate to itself"));
            return;
        }
        __parent.value = id;
        if (name !== undefined)
            __parent.view = name;
        parentType = typeOf(id);
        updateTypes();
    }

    function __typeError(types) {
        var text = qsTr("The district type is not specified correctly. Available types are ");
        if (types.length === 3)
            text += qsTr("Entrance") + ", " + qsTr("Flat") + qsTr(" or ") + qsTr("Room");
        else
            text += qsTr("Flat") + qsTr(" or ") + qsTr("Room");
        return text;
    }

    function checkItems() { return __name.value.trim().length > 0 && districtType >= 1; }

    function fields() {
        return { ":name": __name.value.trim(), ":type": districtType,
                 ":parent": __parent.value > 0 ? __parent.value : null,
                 ":intercom_number": __prefix.value };
    }

    function save() {
        if (!object)
            return;
        var title = qsTr("District`s save error...");
        if (!checkItems()) {
            __message(2, title, qsTr("Not all required fields are filled in"));
            return;
        }
        if (parentType === 5 && [6, 7, 8].indexOf(districtType) < 0) {
            __message(2, title, __typeError([6, 7, 8]));
            return;
        }
        if (parentType === 6 && [7, 8].indexOf(districtType) < 0) {
            __message(2, title, __typeError([7, 8]));
            return;
        }
        if (objectId === 0) {
            object.insertRecord(fields());
            return;
        }
        object.updateRecord(fields());
        if (accessModels)
            __accessesPanel.save();
        if (vorn)
            __vornGroups.save();
        if (intercomAbonent)
            __intercomPanel.save();
    }

    function remove() {
        if (object && objectId !== 0)
            object.deleteRecord();
        __deletePopup.visible = false;
    }

    Component.onDestruction: {
        for (var i = 0; i < created.length; ++i)
            JBase.deleteObject(created[i]);
    }

    ListModel { id: __types }

    Flickable {
        anchors.fill: parent
        anchors.margins: 20
        anchors.bottomMargin: 60
        contentHeight: __content.height
        clip: true

        Column {
            id: __content
            width: parent.width
            spacing: 10

            CaptionEdit {
                id: __name
                objectName: "name"
                width: Math.min(parent.width, 500)
                placeholder: qsTr("inter district name")
                onChanged: if (districts.districtType === 6 || districts.districtType === 7) __prefix.setValue(Number(value) || 0)
            }
            Text {
                objectName: "code"
                text: qsTr("Code") + ": " + districts.objectId
                font.pixelSize: 12
                color: JBase.ColorCaption
            }
            Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            ComboBox {
                id: __parent
                objectName: "parent"
                width: Math.min(parent.width, 500)
                label: qsTr("Parent"); labelWidth: 120
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: districts.districtsModel
                onChanged: districts.chooseParent(value)
            }
            ComboBox {
                id: __type
                objectName: "type"
                width: Math.min(parent.width, 500)
                label: qsTr("Type"); labelWidth: 120
                placeholder: qsTr("Enter type...")
                listModel: __types
                onChanged: { districts.districtType = value; districts.updateTypes(); }
            }
            Text {
                id: __description
                objectName: "description"
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: JBase.ColorDescription
            }

            Column {
                objectName: "intercomGroup"
                width: parent.width
                spacing: 6
                visible: districts.objectId !== 0 && districts.intercom && districts.rights["IntercomAffiliation"] === true
                Text { text: qsTr("Intercom settings"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                NumberEdit {
                    id: __prefix
                    objectName: "callPrefix"
                    width: 300
                    label: qsTr("Call prefix"); labelWidth: 120
                }
                IntercomAffiliation {
                    id: __intercomPanel
                    objectName: "intercomAffiliation"
                    width: parent.width
                    visible: districts.intercomAbonent !== null
                    object: districts.intercomAbonent
                    type: 3
                    owner: districts.objectId
                    server: districts.objectServer
                    objectId: districts.objectId
                }
            }
            VornGroups {
                id: __vornGroups
                type: 3
                owner: districts.objectId
                server: districts.objectServer
                vorn: districts.vorn
                models: districts.vornModels
            }
            Column {
                objectName: "parkingGroup"
                width: parent.width
                spacing: 6
                visible: districts.parkingModels !== null
                Text { text: qsTr("Parking"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                ParkingAcceses {
                    id: __parkingPanel
                    objectName: "parkingAccesses"
                    width: parent.width
                    type: 3
                    owner: districts.objectId
                    server: districts.objectServer
                    channelsModel: districts.parkingModels ? districts.parkingModels.channels : null
                    accessesModel: districts.parkingModels ? districts.parkingModels.accesses : null
                }
            }
            Column {
                objectName: "accessesGroup"
                width: parent.width
                spacing: 6
                visible: districts.accessModels !== null
                Text { text: qsTr("Accesses"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                Accesses {
                    id: __accessesPanel
                    objectName: "accessesPanel"
                    width: parent.width
                    type: 3
                    owner: districts.objectId
                    server: districts.objectServer
                    channelsModel: districts.accessModels ? districts.accessModels.channels : null
                    schedulesModel: districts.accessModels ? districts.accessModels.schedules : null
                    accessesModel: districts.accessModels ? districts.accessModels.accesses : null
                    affiliationObject: districts.accessModels ? districts.accessModels.membership : null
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
            Component.onCompleted: setEnable(districts.objectId !== 0)
            onClicked: if (districts.objectId !== 0) __deletePopup.visible = true
        }
        MainButton { id: __save; objectName: "save"; marker: QT_TR_NOOP("SAVE ITEM"); timerEnable: false; onClicked: districts.save() }
    }
    onObjectIdChanged: __delete.setEnable(objectId !== 0)

    Rectangle {
        id: __deletePopup
        objectName: "deletePopup"
        visible: false
        z: 10
        width: 420
        height: 160
        anchors.centerIn: parent
        radius: 5
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Column {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 10
            Text { text: qsTr("Attention"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            Text {
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 12
                color: JBase.ColorCaption
                text: qsTr("The current district will be deleted. All employees and departments subordinate to him will be moved to the root of the directory. Continue?")
            }
            Row {
                spacing: 10
                ButtonSimple { objectName: "deleteOk"; width: 100; height: 26; buttonText: qsTr("Ok"); borderColor: JBase.ColorBorder; onClicked: districts.remove() }
                ButtonSimple { objectName: "deleteCancel"; width: 100; height: 26; buttonText: qsTr("Cancel"); borderColor: JBase.ColorBorder; onClicked: __deletePopup.visible = false }
            }
        }
    }
}
