import QtQuick 2.12
import Tessarin.ScanView 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../Controls"

// The editor of a pass: the visitor's name, the period (by hand or from a
// template), the route, phone, photo, the personal data behind the consent,
// the scanned document with its recognition by the server, and for a saved
// pass its identifiers and their withdrawal.
Item {
    id: passEditor

    property var object: null
    property int passId: 0
    property int passServer: 0
    property bool consent: false
    property bool personalVisible: false
    property int gender: 1
    property int documentType: 1
    property string face: ""
    property var routes: null
    property var templatesList: null
    property var executor: null
    property var listIdentity: null
    property var listEvents: null
    property var listFinder: null
    property var channelsModel: null
    property var created: []
    property bool scanning: false
    property bool recognizing: false
    property var identifierPopup: null
    readonly property var __locale: Qt.locale("ru_RU")
    readonly property string __format: "yyyy-MM-dd hh:mm:ss"
    readonly property string passPhoto: __photo.picture
    readonly property string passFace: face
    readonly property int objectServer: passServer
    readonly property alias fio: __fio
    readonly property alias rout: __rout
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end
    readonly property alias phone: __phone
    readonly property alias photo: __photo
    readonly property alias scan: __scan
    readonly property alias number: __number
    readonly property alias issued: __issued
    readonly property alias issuedDate: __issuedDate
    readonly property alias bornDate: __bornDate
    readonly property alias address: __address
    readonly property alias note: __note
    readonly property alias templates: __templates
    readonly property alias templateEditor: __templateEditor
    readonly property alias identifiers: __identifiers
    readonly property alias personalData: __personal
    readonly property alias consentButton: __consent
    readonly property alias personalSwitch: __personalSwitch

    function __page() {
        return typeof editView !== "undefined" && editView ? editView : null;
    }
    function __hub() {
        return provider ? provider.dataProvider() : null;
    }
    function __scaner() {
        return typeof scaner !== "undefined" ? scaner : null;
    }

    function setObject(value) {
        object = value;
        __read();
    }

    // A date field of the record; an empty one shows 2000-01-01 00:00:00.
    function __date(field) {
        var text = JBase.paramView(object, field);
        if (text.length === 0)
            return new Date(2000, 0, 1, 0, 0, 0);
        return Date.fromLocaleString(__locale, text, __format);
    }

    function __createModels() {
        if (executor || !provider || passServer === 0)
            return;
        routes = provider.sectionModelCached("SkudRouts", passServer);
        templatesList = provider.createList("PassTemplates", passServer, {});
        executor = provider.createExecutor();
        created = [routes, templatesList, executor];
        if (passId > 0) {
            listIdentity = provider.createList("SkudPassesAuthenticators", passServer, { ":pass": passId });
            listEvents = provider.createList("EventsCards", passServer,
                                             { ":channel": 0, ":period": Qt.formatDateTime(new Date(), __format) });
            listFinder = provider.createList("AuthenticatorsFinder", passServer, { ":body": "", ":shortcut": "" });
            channelsModel = provider.sectionModel("SkudChannels", passServer);
            created.push(listIdentity, listEvents, listFinder, channelsModel);
        }
    }

    function __read() {
        if (!object)
            return;
        passId = object.id();
        passServer = object.server();
        var isNew = passId === 0;
        consent = !isNew;
        personalVisible = isNew;
        __fio.lastname = isNew ? "" : JBase.paramView(object, "lastname");
        __fio.firstname = isNew ? "" : JBase.paramView(object, "firstname");
        __fio.patronymic = isNew ? "" : JBase.paramView(object, "patronymic");
        var now = new Date();
        __start.setValue(isNew ? now : JBase.paramDateTime(object, "start"));
        __end.setValue(isNew ? new Date(now.getTime() + 4 * 3600 * 1000) : JBase.paramDateTime(object, "end"));
        __rout.value = isNew ? 0 : JBase.paramLink(object, "rout");
        __rout.view = isNew ? "" : JBase.paramView(object, "rout");
        __phone.value = isNew ? "" : JBase.paramView(object, "phone");
        gender = isNew || JBase.paramLink(object, "gender") !== 2 ? 1 : 2;
        documentType = !isNew && JBase.paramLink(object, "type") === 2 ? 2 : 1;
        __number.value = isNew ? "" : JBase.paramView(object, "number");
        __issued.value = isNew ? "" : JBase.paramView(object, "issued");
        __issuedDate.setValue(isNew ? new Date(2000, 0, 1) : __date("issued_date"));
        __bornDate.setValue(isNew ? new Date(2000, 0, 1) : __date("born_date"));
        __address.value = isNew ? "" : JBase.paramView(object, "address");
        __note.value = isNew ? "" : JBase.paramView(object, "note");
        __scan.clear();
        if (!isNew)
            __scan.source = JBase.paramView(object, "source");
        __photo.gender = gender;
        __photo.setServer(passServer);
        __photo.updatePicture();
        __photo.picture = isNew ? "" : JBase.paramView(object, "photo");
        __photo.setSource(__photo.picture);
        face = isNew ? "" : JBase.paramView(object, "face");
        var hub = __hub();
        if (face.length === 0 && __photo.picture.length > 0 && hub && typeof hub.marker === "function")
            face = hub.marker(__photo.picture);
        __photo.authenticator = face;
        __createModels();
        __identifiers.photoChanged();
        var page = __page();
        if (page && typeof page.loadComplite === "function" && passId > 0)
            page.loadComplite("SkudPasses", passId);
    }

    Connections {
        target: passEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { passEditor.__read(); }
        function onProposaled() { passEditor.proposal(passEditor.object.eventContext()); }
    }

    // The hub opens the consent form of the pass's server; opening it counts as consent.
    function askConsent() {
        var hub = __hub();
        if (hub && typeof hub.openAgreement === "function")
            hub.openAgreement({ "server": passServer });
        consent = true;
    }

    // The route is required; start and end always hold a value.
    function checkItems() {
        return __rout.value !== 0;
    }

    function fields() {
        return {
            ":firstname": __fio.firstname.trim(),
            ":lastname": __fio.lastname.trim(),
            ":patronymic": __fio.patronymic.trim(),
            ":start": __start.value.toLocaleString(__locale, __format),
            ":end": __end.value.toLocaleString(__locale, __format),
            ":photo": __photo.picture,
            ":rout": __rout.value,
            ":face": face,
            ":type": documentType,
            ":number": __number.value,
            ":issued": __issued.value,
            ":address": __address.value,
            ":note": __note.value,
            ":source": __scan.source,
            ":issued_date": __issuedDate.value.toLocaleString(__locale, __format),
            ":born_date": __bornDate.value.toLocaleString(__locale, __format),
            ":gender": gender,
            ":phone": __phone.value
        };
    }

    function save() {
        if (!object)
            return;
        if (!checkItems()) {
            var hub = __hub();
            if (hub)
                hub.showMessage(2, qsTr("Pass`s save error"), qsTr("Not all required fields are filled in"));
            return;
        }
        var map = fields();
        if (object.id() === 0) {
            object.insertRecord(map);
            return;
        }
        map[":id"] = object.id();
        object.updateRecord(map);
    }

    function remove() {
        if (!object || object.id() === 0)
            return;
        var page = __page();
        if (page && typeof page.prepareNextSelection === "function")
            page.prepareNextSelection();
        object.deleteRecord();
    }

    function withdraw() {
        if (object && passId > 0)
            object.execute("withdrawAccess(params)", { "pass": passId });
    }

    // The photo gives the face template; a text shorter than 28 characters is none.
    function updateFace() {
        if (__photo.picture.length === 0)
            face = "";
        else if (__photo.authenticator.length >= 28)
            face = __photo.authenticator;
        __identifiers.photoChanged();
    }

    // Scanning: the scanner client reports connected, then the image.
    function startScan() {
        var client = __scaner();
        if (!client)
            return;
        scanning = true;
        client.begin();
    }

    function loadFromFile() {
        var client = __scaner();
        if (!client)
            return;
        // The picker is modal: a picked file has completed before it returns.
        scanning = true;
        client.beginFromFile();
        scanning = false;
    }

    function __scanerConnected() {
        if (!scanning)
            return;
        var client = __scaner();
        var sources = client.sourses();
        if (!sources || sources.length === 0) {
            scanning = false;
            var hub = __hub();
            if (hub)
                hub.showMessage(1, qsTr("Attention"), qsTr("No TWAIN devices found in the system"));
            return;
        }
        client.scan(0, true, 300, true);
    }

    function __scanComplited() {
        if (!scanning)
            return;
        scanning = false;
        var image = __scaner().image();
        if (!image || image.length === 0 || !object)
            return;
        recognizing = true;
        object.subscribe();
        object.execute("recognizeDocument(params)",
                       { "document": "Passport", "data": image, "uid": object.subscribeUid(passServer) });
    }

    // The server's recognition of the scanned document.
    function proposal(context) {
        if (!recognizing || !context)
            return;
        recognizing = false;
        if (Number(context["type"]) === 3) {
            var hub = __hub();
            if (hub)
                hub.showMessage(2, qsTr("Pass`s recognize error"), qsTranslate("CRecognition", String(context["note"] || "")));
            object.unsubscribe();
            return;
        }
        if (__fio.firstname.trim().length === 0 && __fio.lastname.trim().length === 0) {
            __fio.firstname = String(context["firstname"] || "");
            __fio.lastname = String(context["lastname"] || "");
            __fio.patronymic = String(context["patronymic"] || "");
        }
        if (__photo.picture.length === 0 && context["photo"]) {
            __photo.picture = String(context["photo"]);
            __photo.setSource(__photo.picture);
            var markerHub = __hub();
            if (markerHub && typeof markerHub.marker === "function")
                face = markerHub.marker(__photo.picture);
            __identifiers.photoChanged();
        }
        if (context["source"] !== undefined)
            __scan.source = String(context["source"]);
        if (context["number"] !== undefined)
            __number.value = String(context["number"]);
        if (context["issued"] !== undefined)
            __issued.value = String(context["issued"]);
        __setDate(__issuedDate, context["issued_date"]);
        __setDate(__bornDate, context["born_date"]);
        object.unsubscribe();
    }

    // A date "dd.MM.yyyy" of the recognition; one that does not parse changes nothing.
    function __setDate(edit, text) {
        if (text === undefined || text === null)
            return;
        var date = Date.fromLocaleString(__locale, String(text), "dd.MM.yyyy");
        if (date && !isNaN(date.getTime()))
            edit.setValue(date);
    }

    Connections {
        target: passEditor.__scaner()
        ignoreUnknownSignals: true
        function onConnected() { passEditor.__scanerConnected(); }
        function onComplited() { passEditor.__scanComplited(); }
        // The hub shows the client's error; the scan is over.
        function onError(text) { passEditor.scanning = false; }
    }

    // The pop-up of the clicked identifier cell, in the page's pop-up layer.
    readonly property var __identifierPopups: ({
        1: "../Controls/PopupPassRfid.qml", 3: "../Controls/PopupPassFingerPrint.qml", 6: "../Controls/PopupPassFace.qml"
    })

    function openIdentifier() {
        var type = __identifiers.currentType;
        if (type === 6 && face.length === 0)
            return;
        var layer = typeof popup !== "undefined" ? popup : null;
        if (!layer)
            return;
        JBase.deleteComponents(layer.container, "identifierPopup");
        var component = Qt.createComponent(__identifierPopups[type]);
        if (component.status !== Component.Ready) {
            console.warn(component.errorString());
            return;
        }
        var item = component.createObject(layer.container, { "objectName": "identifierPopup" });
        identifierPopup = item;
        var place = __identifiers.mapToItem(layer, 0, __identifiers.height);
        layer.container.width = item.width;
        layer.container.x = Math.max(0, Math.min(place.x, layer.width - item.width - 10));
        layer.container.y = Math.max(0, Math.min(place.y, layer.height - item.height - 10));
        layer.appearanceValue = item.height;
        layer.show();
    }

    function openTemplateEditor(cell, name, settings) {
        __templateEditor.cell = cell;
        __templateEditor.name = name;
        __templateEditor.settings = settings;
        __templateEditor.load();
        __templateEditor.visible = true;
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
            spacing: 10

            Row {
                width: parent.width
                spacing: 16
                SelectPhoto {
                    id: __photo
                    objectName: "photo"
                    onCleared: passEditor.updateFace()
                    onPictureChanged: passEditor.updateFace()
                }
                Column {
                    width: parent.width - __photo.width - 16
                    spacing: 6
                    FIOEdit {
                        id: __fio
                        objectName: "fio"
                        width: parent.width
                        placeholder: QT_TR_NOOP("inter pass name")
                    }
                    Column {
                        objectName: "consentGroup"
                        visible: !passEditor.consent
                        spacing: 4
                        ButtonSimple {
                            id: __consent
                            objectName: "consent"
                            width: 320
                            height: 30
                            radius: 4
                            buttonText: "Получить согласие на обработку ПД"
                            borderColor: JBase.ColorAttantion
                            textColor: JBase.ColorAttantion
                            onClicked: passEditor.askConsent()
                        }
                        Text { text: "Выводит бланк согласия для печати и подписи"; font.pixelSize: 11; color: JBase.ColorDescription }
                    }
                    Row {
                        visible: passEditor.consent
                        spacing: 8
                        Switch {
                            id: __personalSwitch
                            objectName: "personalSwitch"
                            value: passEditor.personalVisible
                            onValueChanged: passEditor.personalVisible = value
                        }
                        Text { height: 24; verticalAlignment: Text.AlignVCenter; text: qsTr("View personal data"); font.pixelSize: 12; color: JBase.ColorCaption }
                    }
                    Row {
                        objectName: "documentButtons"
                        visible: passEditor.consent && passEditor.personalVisible
                        spacing: 6
                        ButtonSimple {
                            objectName: "scanButton"
                            width: 200
                            height: 30
                            radius: 4
                            buttonText: qsTr("SCAN AND RECOGNIZE")
                            borderColor: JBase.ColorAttantion
                            onClicked: passEditor.startScan()
                        }
                        ButtonSimple {
                            objectName: "fileButton"
                            width: 110
                            height: 30
                            radius: 4
                            buttonText: qsTr("From file")
                            borderColor: JBase.ColorBorder
                            onClicked: passEditor.loadFromFile()
                        }
                        Image {
                            objectName: "scanLoader"
                            width: 20
                            height: 20
                            sourceSize: Qt.size(20, 20)
                            visible: passEditor.scanning || passEditor.recognizing
                            source: "../../Images/Icons/Controls/loader.svg"
                            RotationAnimation on rotation { running: parent.visible; loops: Animation.Infinite; from: 0; to: 360; duration: 1000 }
                        }
                    }
                }
            }

            Text { text: qsTr("Characteristics"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
            PassesTemplates {
                id: __templates
                objectName: "templates"
                object: passEditor.templatesList
                onChanged: {
                    __start.setValue(start);
                    __end.setValue(end);
                    if (rout > 0) {
                        __rout.value = rout;
                        __rout.view = routName;
                    }
                }
                onEdit: passEditor.openTemplateEditor(cell, name, settings)
            }
            ComboBox {
                id: __rout
                objectName: "rout"
                width: Math.min(parent.width, 500)
                label: qsTr("Rout")
                labelWidth: 120
                type: ComboBox.ListTypes.Tree
                treeModel: passEditor.routes
            }
            Row {
                spacing: 16
                DateTimeEdit { id: __start; objectName: "start"; width: 240; caption: QT_TR_NOOP("Start") }
                DateTimeEdit { id: __end; objectName: "end"; width: 240; caption: QT_TR_NOOP("End") }
            }
            TextEdit {
                id: __phone
                objectName: "phone"
                width: Math.min(parent.width, 500)
                label: qsTr("Phone")
                labelWidth: 120
                mask: "0(000)000-00-00"
            }

            Column {
                objectName: "documentArea"
                visible: passEditor.consent && passEditor.personalVisible
                spacing: 6
                CScanView {
                    id: __scan
                    objectName: "scanView"
                    width: 320
                    height: 220
                    type: passEditor.documentType
                }
                Row {
                    spacing: 6
                    Repeater {
                        model: [{ "code": 1, "text": QT_TR_NOOP("Passport") }, { "code": 2, "text": QT_TR_NOOP("Driving license") }]
                        ButtonSimple {
                            objectName: "documentType" + modelData.code
                            width: 180
                            height: 28
                            radius: 4
                            buttonText: qsTr(modelData.text)
                            borderColor: JBase.ColorBorder
                            buttonColor: passEditor.documentType === modelData.code ? JBase.ColorActive : JBase.ColorWhite
                            onClicked: passEditor.documentType = modelData.code
                        }
                    }
                }
            }

            Column {
                id: __personal
                objectName: "personalData"
                width: parent.width
                visible: passEditor.consent && passEditor.personalVisible
                spacing: 6
                Text { text: qsTr("Personal data"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                TextEdit { id: __number; objectName: "number"; width: Math.min(parent.width, 500); label: qsTr("Number"); labelWidth: 120 }
                TextEdit { id: __issued; objectName: "issued"; width: Math.min(parent.width, 500); label: qsTr("Issued"); labelWidth: 120 }
                Row {
                    spacing: 16
                    DateEdit { id: __issuedDate; objectName: "issuedDate"; width: 240; caption: QT_TR_NOOP("Issued date") }
                    DateEdit { id: __bornDate; objectName: "bornDate"; width: 240; caption: QT_TR_NOOP("Born date") }
                }
                TextEdit { id: __address; objectName: "address"; width: Math.min(parent.width, 500); label: qsTr("Address"); labelWidth: 120 }
                TextEdit { id: __note; objectName: "note"; width: Math.min(parent.width, 500); label: qsTr("More"); labelWidth: 120 }
                Row {
                    spacing: 8
                    Text { width: 120; height: 28; verticalAlignment: Text.AlignVCenter; text: qsTr("Gender"); font.pixelSize: JControll.TextFontSize; color: JBase.ColorCaption }
                    Repeater {
                        model: [{ "code": 1, "text": QT_TR_NOOP("Male") }, { "code": 2, "text": QT_TR_NOOP("Female") }]
                        ButtonSimple {
                            objectName: "gender" + modelData.code
                            width: 90
                            height: 28
                            radius: 4
                            buttonText: qsTr(modelData.text)
                            borderColor: JBase.ColorBorder
                            buttonColor: passEditor.gender === modelData.code ? JBase.ColorActive : JBase.ColorWhite
                            onClicked: passEditor.gender = modelData.code
                        }
                    }
                }
            }

            Column {
                objectName: "identifiersGroup"
                width: parent.width
                visible: passEditor.passId > 0
                spacing: 6
                Text { text: qsTr("Identificators"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
                PassesAuthentificators {
                    id: __identifiers
                    objectName: "identifiers"
                    object: passEditor.listIdentity
                    passId: passEditor.passId
                    passFace: passEditor.face
                    hasPhoto: passEditor.passPhoto.length > 0
                    onClicked: passEditor.openIdentifier()
                }
                ButtonSimple {
                    objectName: "withdraw"
                    width: 260
                    height: 30
                    radius: 4
                    buttonText: qsTr("Archive all passes identificators")
                    borderColor: JBase.ColorBorder
                    onClicked: passEditor.withdraw()
                }
            }
        }
    }

    PassTemplateEditor {
        id: __templateEditor
        objectName: "templateEditor"
        anchors.centerIn: parent
        visible: false
        list: passEditor.templatesList
        server: passEditor.passServer
        routes: passEditor.routes
        onClosed: visible = false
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
            Component.onCompleted: setEnable(passEditor.passId !== 0)
            onClicked: passEditor.remove()
        }
        MainButton {
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            onClicked: passEditor.save()
        }
    }

    onPassIdChanged: __delete.setEnable(passId !== 0)
}
