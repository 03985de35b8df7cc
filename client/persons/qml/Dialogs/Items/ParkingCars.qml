import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Accesses.js" as JAccesses
import "../../Scripts/Authenticators.js" as JAuth
import "../../Scripts/Cars.js" as JCars
import "../Controls"

// The editor of a parking car: number (written the way plates read), colour
// and model, its district, owner and period; a stored car also gets its
// parking accesses.
Item {
    id: parkingCars

    property var object: null
    property int objectId: 0
    property int objectServer: 0
    property var districtsModel: null
    property var ownersModel: null
    property var parkingModels: null
    readonly property alias number: __number
    readonly property alias colorEdit: __color
    readonly property alias mark: __mark
    readonly property alias district: __district
    readonly property alias owner: __owner
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end
    readonly property alias saveButton: __save
    readonly property alias accessesPanel: __parking

    function __editView() { return typeof editView !== "undefined" && editView ? editView : null; }

    function setObject(value) {
        object = value;
        __read();
    }

    function __read() {
        if (!object)
            return;
        objectId = object.id();
        objectServer = object.server();
        if (!districtsModel) {
            districtsModel = provider.treeModelCached("Districts", objectServer);
            ownersModel = provider.personsTreeModel();
        }
        if (!parkingModels && objectId !== 0)
            parkingModels = JAccesses.parkingModels(provider, objectServer, 1, objectId);
        var isNew = objectId === 0;
        __number.value = isNew ? "" : JBase.paramView(object, "number");
        __color.value = isNew ? "" : JBase.paramView(object, "color");
        __mark.value = isNew ? "" : JBase.paramView(object, "mark");
        __district.value = isNew ? 0 : JBase.paramLink(object, "district");
        __district.view = isNew ? "" : JBase.paramView(object, "district");
        __owner.value = isNew ? 0 : JBase.paramLink(object, "owner");
        __owner.view = isNew ? "" : JBase.paramView(object, "owner");
        var now = new Date();
        __start.setValue(isNew ? now : JAuth.parse(object.view("start")));
        __end.setValue(isNew ? JAuth.noLimits(now) : JAuth.parse(object.view("end")));
        __delete.setEnable(!isNew);
        if (__editView())
            __editView().loadComplite(object.section(), objectId);
    }

    Connections {
        target: parkingCars.object
        ignoreUnknownSignals: true
        function onUpdated() { parkingCars.__read(); }
    }

    function checkItems() {
        return __number.value.trim().length > 0 && __color.value.trim().length > 0
                && __mark.value.trim().length > 0 && !isNaN(__start.value.getTime()) && !isNaN(__end.value.getTime());
    }

    function fields() {
        return { ":number": __number.value.trim(), ":color": __color.value.trim(), ":mark": __mark.value.trim(),
                 ":district": __district.value, ":owner": __owner.value,
                 ":start": JBase.formatedDate(__start.value, "yyyy-MM-dd") + " 00:00:00",
                 ":end": JBase.formatedDate(__end.value, "yyyy-MM-dd") + " 23:59:59" };
    }

    function save() {
        if (!object)
            return;
        if (!checkItems()) {
            provider.dataProvider().showMessage(2, qsTr("Car`s save error..."), qsTr("Not all required fields are filled in"));
            return;
        }
        if (objectId === 0)
            object.insertRecord(fields());
        else
            object.updateRecord(fields());
    }

    function __release() {
        JBase.deleteObject(districtsModel);
        // The persons tree goes with the provider that made it.
        if (ownersModel && typeof ownersModel.deleteThis === "function")
            ownersModel.deleteThis();
        districtsModel = null;
        ownersModel = null;
        if (parkingModels)
            JAccesses.values(parkingModels).forEach(function(model) { JBase.deleteObject(model); });
        parkingModels = null;
    }

    function remove() {
        if (!object || objectId === 0)
            return;
        object.deleteRecord();
        __release();
    }

    Component.onDestruction: __release()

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
            TextEdit {
                id: __number
                objectName: "number"
                width: Math.min(parent.width, 420)
                label: qsTr("Number"); labelWidth: 120
                onValueChanged: {
                    var latin = JCars.latinNumber(value);
                    if (latin !== value)
                        updateValue(latin);
                }
            }
            TextEdit { id: __color; objectName: "color"; width: Math.min(parent.width, 420); label: qsTr("Color"); labelWidth: 120 }
            TextEdit { id: __mark; objectName: "mark"; width: Math.min(parent.width, 420); label: qsTr("Model"); labelWidth: 120 }
            Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            ComboBox {
                id: __district
                objectName: "district"
                width: Math.min(parent.width, 420)
                label: qsTr("District"); labelWidth: 120
                type: ComboBox.ListTypes.Tree
                treeModel: parkingCars.districtsModel
            }
            PersonsComboBoxAdvanced {
                id: __owner
                objectName: "owner"
                width: Math.min(parent.width, 420)
                label: qsTr("Owner"); labelWidth: 120
                treeModel: parkingCars.ownersModel
            }
            DateEdit { id: __start; objectName: "start"; width: 300; caption: QT_TRANSLATE_NOOP("DateEdit", "Start"); captionOnTop: false; captionWidth: 120 }
            DateEdit { id: __end; objectName: "end"; width: 300; caption: QT_TRANSLATE_NOOP("DateEdit", "End"); captionOnTop: false; captionWidth: 120 }
            Column {
                objectName: "accessesGroup"
                width: parent.width
                spacing: 6
                visible: parkingCars.parkingModels !== null
                Text { text: qsTr("Accesses"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                ParkingAcceses {
                    id: __parking
                    objectName: "parkingAccesses"
                    width: parent.width
                    type: 1
                    owner: parkingCars.objectId
                    server: parkingCars.objectServer
                    channelsModel: parkingCars.parkingModels ? parkingCars.parkingModels.channels : null
                    accessesModel: parkingCars.parkingModels ? parkingCars.parkingModels.accesses : null
                }
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        spacing: 12
        SlideButton { id: __delete; objectName: "delete"; width: 120; height: 34; onClicked: parkingCars.remove() }
        MainButton { id: __save; objectName: "save"; marker: QT_TR_NOOP("SAVE ITEM"); timerEnable: false; onClicked: parkingCars.save() }
    }
}
