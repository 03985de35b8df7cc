import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Accesses.js" as JAccesses
import "../../Scripts/Affiliation.js" as JAffiliation
import "../Controls"
import "PersonPanels"

// The editor of a person: name and photo, the characteristics (district,
// post, gender, phone, detail, devices superuser), the places of the later
// panels, and the save, delete or, for an archived person, return buttons.
Item {
    id: personEditor

    property var object: null
    property int personId: 0
    property int personServer: 0
    property bool archived: false
    property bool exchanged: false
    property bool vorn: false
    property bool parking: false
    property bool intercom: false
    property bool nerida: false
    // The record's time and attendance account code, as stored.
    property string account: ""
    property var rights: ({})
    property var postsModel: null
    property var districtsModel: null
    property var executor: null
    property var listIdentity: null
    property var listCars: null
    property var listNerida: null
    property var listNeridaCars: null
    property var intercomAbonent: null
    property var accessModels: null
    property var vornModels: null
    property var created: []
    readonly property int objectServer: personServer
    readonly property string personFio: __fio.lastname.trim()
                                        + (__fio.firstname.trim().length > 0 ? " " + __fio.firstname.trim()[0] + "." : "")
                                        + (__fio.patronymic.trim().length > 0 ? __fio.patronymic.trim()[0] + "." : "")
    readonly property string personPhone: __phone.value
    readonly property string personFace: __photo.authenticator
    readonly property string personPhoto: __photo.picture
    readonly property int personDistrict: __district.value
    readonly property alias identifiers: __authenticators
    property var identifierPopup: null
    readonly property alias fio: __fio
    readonly property alias district: __district
    readonly property alias post: __post
    readonly property alias phone: __phone
    readonly property alias detail: __detail
    readonly property alias photo: __photo
    readonly property alias superuser: __superuser
    readonly property alias saveButton: __save
    readonly property alias returnButton: __return
    readonly property alias accessesSlot: __accesses
    readonly property alias vornSlot: __vorn
    readonly property alias intercomSlot: __intercom
    readonly property alias intercomPanel: __intercomPanel
    readonly property alias accessesPanel: __accessesPanel
    readonly property alias vornGroups: __vornGroups
    property int gender: 1

    function __page() {
        return typeof editView !== "undefined" && editView ? editView : null;
    }

    function setObject(value) {
        object = value;
        __read();
    }

    function __available(rule) {
        return provider && personServer !== 0 ? provider.isAvailable(personServer, rule) : false;
    }

    function __createModels() {
        if (executor || !provider || personServer === 0)
            return;
        if (rights["Posts"])
            postsModel = provider.treeModelCached("Posts", personServer);
        if (rights["Districts"])
            districtsModel = provider.treeModelCached("Districts", personServer);
        executor = provider.createExecutor();
        executor.acceptEmpty = true;
        if (personId !== 0 && rights["Authenticators"])
            listIdentity = provider.createList("Authenticators", personServer, { ":person": personId, ":id": null });
        created = [postsModel, districtsModel, executor, listIdentity];
    }

    // The cars list, once the record shows the parking flag.
    function __createCars() {
        if (listCars || !parking || personId === 0 || !rights["ParkingCars"])
            return;
        listCars = provider.createList("ParkingCars", personServer, { ":person": personId, ":id": null });
        created.push(listCars);
    }

    // The recognition integration's lists, once the record shows its flag.
    function __createNerida() {
        if (listNerida || !nerida || personId === 0 || !rights["NeridaAuthenticators"])
            return;
        var filter = { ":person": personId, ":id": null };
        listNerida = provider.createList("NeridaAuthenticators", personServer, filter);
        created.push(listNerida);
        if (rights["NeridaCars"]) {
            listNeridaCars = provider.createList("NeridaCars", personServer, filter);
            created.push(listNeridaCars);
        }
    }

    // The person's intercom account record, once the record shows the intercom flag.
    function __createIntercom() {
        if (intercomAbonent || !intercom || personId === 0 || !rights["IntercomAffiliation"])
            return;
        intercomAbonent = provider.getItem("IntercomAbonent", JBase.paramLink(object, "intercom_abonent"), personServer);
        created.push(intercomAbonent);
    }

    // The access rights panel's models, for a stored person with the rights.
    function __createAccesses() {
        if (accessModels || personId === 0 || !rights["Accesses"])
            return;
        accessModels = JAccesses.accessModels(provider, personServer, 1, personId);
        created = created.concat(JAccesses.values(accessModels));
    }

    // The time and attendance panels' models, for a stored person with the rights.
    function __createVorn() {
        if (vornModels || personId === 0 || !(rights["VornAffiliation"] || rights["OwnAreas"]))
            return;
        vornModels = JAffiliation.vornModels(provider, personServer, 1, personId, rights);
        created = created.concat(JAccesses.values(vornModels));
    }

    function __read() {
        if (!object)
            return;
        var page = __page();
        personId = object.id();
        personServer = object.server();
        var names = ["Authenticators", "VornAffiliation", "OwnAreas", "IntercomAffiliation", "ParkingCars",
                     "Districts", "Posts", "NeridaAuthenticators", "NeridaCars"];
        var granted = {};
        for (var i = 0; i < names.length; ++i)
            granted[names[i]] = __available(names[i]);
        granted["Accesses"] = __available("Accesses") && __available("SkudDevices") && __available("Schedules");
        rights = granted;
        var isNew = personId === 0;
        __fio.lastname = isNew ? "" : JBase.paramView(object, "lastname");
        __fio.firstname = isNew ? "" : JBase.paramView(object, "firstname");
        __fio.patronymic = isNew ? "" : JBase.paramView(object, "patronymic");
        if (isNew && page && page.parentId > 0) {
            __district.value = page.parentId;
            __district.view = page.parentName;
        } else {
            __district.value = isNew ? 0 : JBase.paramLink(object, "district");
            __district.view = isNew ? "" : JBase.paramView(object, "district");
        }
        __post.value = isNew ? 0 : JBase.paramLink(object, "post");
        __post.view = isNew ? "" : JBase.paramView(object, "post");
        gender = isNew || JBase.paramLink(object, "gender") !== 2 ? 1 : 2;
        __phone.value = isNew ? "" : JBase.paramView(object, "phone");
        __detail.value = isNew ? "" : JBase.paramView(object, "description");
        __photo.gender = gender;
        __photo.setOwner(personId);
        __photo.setServer(personServer);
        __photo.updatePicture();
        __photo.imageView.updateSource("");
        __photo.picture = isNew ? "" : JBase.paramView(object, "photo");
        __photo.authenticator = isNew ? "" : JBase.paramView(object, "face");
        __photo.setSource(__photo.picture);
        __superuser.value = !isNew && JBase.paramBoolean(object, "superuser");
        archived = !isNew && JBase.paramBoolean(object, "archive");
        exchanged = !isNew && JBase.paramBoolean(object, "exchange");
        vorn = !isNew && JBase.paramBoolean(object, "vorn");
        parking = !isNew && JBase.paramBoolean(object, "parking");
        intercom = !isNew && JBase.paramBoolean(object, "intercom");
        nerida = !isNew && JBase.paramBoolean(object, "nerida");
        // The account code is edited in the worktime group; it is loaded even
        // while that group is hidden, so that the save writes it back as it stands.
        account = isNew ? "" : JBase.paramView(object, "account");
        __vornGroups.affiliation.affiliationCode = account;
        __vornGroups.affiliation.codeUpdated();
        __createModels();
        __createCars();
        __createNerida();
        __createIntercom();
        __createAccesses();
        __createVorn();
        var slots = [__identifiers, __intercom, __vorn, __accesses];
        for (var j = 0; j < slots.length; ++j)
            slots[j].setOwner(1, personId, personServer);
        if (page && typeof page.loadComplite === "function")
            page.loadComplite(object.section(), personId);
    }

    Connections {
        target: personEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { personEditor.__read(); }
    }

    // Surname and first name must be filled in.
    function checkItems() {
        return __fio.lastname.trim().length > 0 && __fio.firstname.trim().length > 0;
    }

    function fields() {
        return {
            ":lastname": __fio.lastname.trim(),
            ":firstname": __fio.firstname.trim(),
            ":patronymic": __fio.patronymic.trim(),
            ":district": __district.value,
            ":post": __post.value,
            ":gender": gender,
            ":phone": __phone.value,
            ":description": __detail.value,
            ":photo": __photo.picture,
            ":face": __photo.authenticator,
            ":superuser": __superuser.value ? 1 : 0,
            ":account": __accountCode()
        };
    }

    // The code in the worktime group when the operator sees it (or for a new
    // person, who has none stored); otherwise the record's own, unchanged.
    function __accountCode() {
        return __vornGroups.vornShown || personId === 0 ? __vornGroups.affiliation.affiliationCode : account;
    }

    function save() {
        if (!object)
            return;
        if (!checkItems()) {
            if (provider && provider.dataProvider())
                provider.dataProvider().showMessage(2, qsTr("Person`s save error..."),
                                                    qsTr("Not all required fields are filled in"));
            return;
        }
        var page = __page();
        if (page && typeof page.startWaitIndication === "function")
            page.startWaitIndication();
        if (object.id() === 0) {
            object.insertRecord(fields());
            return;
        }
        object.updateRecord(fields());
        __accesses.save();
        if (vorn)
            __vorn.save();
        if (intercom)
            __intercom.save();
    }

    function remove() {
        if (!object || object.id() === 0)
            return;
        var page = __page();
        if (page && typeof page.startWaitIndication === "function")
            page.startWaitIndication();
        if (page && typeof page.prepareNextSelection === "function")
            page.prepareNextSelection();
        object.deleteRecord();
    }

    function returnFromArchive() {
        if (object && object.id() !== 0)
            object.execute("returnFromArchive(params)", { "section": "Persons", "id": object.id() });
    }

    // The pop-up of the clicked identifier cell, in the page's pop-up layer
    // next to the panel.
    readonly property var __identifierPopups: ({
        1: "../Controls/PopupRfid.qml", 2: "../Controls/PopupBle.qml", 3: "../Controls/PopupFingerPrint.qml",
        5: "../Controls/PopupPassword.qml", 6: "../Controls/PopupFace.qml", 7: "../Controls/PopupCar.qml"
    })

    function openIdentifier(cell) {
        __openPopup(cell, __identifierPopups[cell.type], __authenticators, {});
    }

    // The recognition panel opens the QR pop-up for a QR cell and the pass
    // car pop-up for a car cell.
    function openNerida(cell) {
        if (cell.type === 7)
            __openPopup(cell, "../Controls/PopupPassCar.qml", __nerida, { "panel": __nerida, "list": listNeridaCars });
        else
            __openPopup(cell, "../Controls/PopupQr.qml", __nerida, { "panel": __nerida, "list": listNerida });
    }

    function __openPopup(cell, url, source, properties) {
        var layer = typeof popup !== "undefined" ? popup : null;
        if (!layer || !url)
            return;
        JBase.deleteComponents(layer.container, "identifierPopup");
        var component = Qt.createComponent(url);
        if (component.status !== Component.Ready) {
            console.warn(component.errorString());
            cell.setLoading(false);
            return;
        }
        properties["objectName"] = "identifierPopup";
        var item = component.createObject(layer.container, properties);
        identifierPopup = item;
        var place = source.mapToItem(layer, 0, source.height);
        layer.container.width = item.width;
        layer.container.x = Math.max(0, Math.min(place.x, layer.width - item.width - 10));
        layer.container.y = Math.max(0, Math.min(place.y, layer.height - item.height - 10));
        layer.appearanceValue = item.height;
        layer.show();
        __loadingDone.restart();
    }

    Timer {
        id: __loadingDone
        interval: 150
        onTriggered: { __authenticators.popupShown(); __nerida.popupShown(); }
    }

    Connections {
        target: typeof popup !== "undefined" ? popup : null
        ignoreUnknownSignals: true
        function onHiden() {
            personEditor.identifierPopup = null;
            __authenticators.popupShown();
            __nerida.popupShown();
        }
    }

    Component.onDestruction: {
        for (var i = 0; i < created.length; ++i)
            JBase.deleteObject(created[i]);
    }

    Flickable {
        id: __scroller
        objectName: "scroller"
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
                }
                Column {
                    width: parent.width - __photo.width - 16
                    spacing: 6
                    FIOEdit {
                        id: __fio
                        objectName: "fio"
                        width: parent.width
                    }
                    Text {
                        objectName: "code"
                        text: qsTr("Code") + ": " + personEditor.personId
                        font.pixelSize: 12
                        color: JBase.ColorCaption
                    }
                    Text {
                        objectName: "exchangeNote"
                        visible: personEditor.exchanged
                        width: parent.width
                        wrapMode: Text.WordWrap
                        font.pixelSize: 12
                        color: JBase.ColorDescription
                        text: {
                            if (!personEditor.exchanged || !personEditor.object)
                                return "";
                            var moment = JBase.paramDateTime(personEditor.object, "exchange_moment");
                            return qsTr("Received via exchange agent") + " \""
                                    + JBase.paramView(personEditor.object, "exchange_agent") + "\", "
                                    + qsTr("Last update") + " "
                                    + moment.toLocaleString(Qt.locale("ru_RU"), "yyyy-MM-dd hh:mm:ss");
                        }
                    }
                }
            }

            Text {
                text: qsTr("Characteristics")
                font.pixelSize: 14
                font.bold: true
                color: JBase.ColorImportant
            }

            ComboBox {
                id: __district
                objectName: "district"
                width: Math.min(parent.width, 500)
                label: qsTr("District")
                labelWidth: 120
                type: ComboBox.ListTypes.Tree
                treeModel: personEditor.districtsModel
                isEnable: !personEditor.archived
            }
            ComboBox {
                id: __post
                objectName: "post"
                width: Math.min(parent.width, 500)
                label: qsTr("Post")
                labelWidth: 120
                type: ComboBox.ListTypes.Tree
                treeModel: personEditor.postsModel
                isEnable: !personEditor.archived
            }
            Row {
                spacing: 8
                Text {
                    width: 120
                    height: 28
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Gender")
                    font.pixelSize: JControll.TextFontSize
                    color: JBase.ColorCaption
                }
                Repeater {
                    model: [{ "code": 1, "text": QT_TR_NOOP("Male") }, { "code": 2, "text": QT_TR_NOOP("Female") }]
                    ButtonSimple {
                        objectName: "gender" + modelData.code
                        width: 90
                        height: 28
                        radius: 4
                        buttonText: qsTr(modelData.text)
                        borderColor: JBase.ColorBorder
                        buttonColor: personEditor.gender === modelData.code ? JBase.ColorActive : JBase.ColorWhite
                        textColor: personEditor.gender === modelData.code ? JBase.ColorWhite : JBase.ColorImportant
                        onClicked: personEditor.gender = modelData.code
                    }
                }
            }
            TextEdit {
                id: __phone
                objectName: "phone"
                width: Math.min(parent.width, 500)
                label: qsTr("Phone")
                labelWidth: 120
                // The mask shows the number's form itself: no placeholder over it.
                placeholder: ""
                mask: "0(000)000-00-00"
            }
            TextEdit {
                id: __detail
                objectName: "detail"
                width: Math.min(parent.width, 500)
                label: qsTr("Detail")
                labelWidth: 120
            }
            Check {
                id: __superuser
                objectName: "superuser"
                width: 250
                caption: qsTr("Devices superuser")
            }

            PanelSlot {
                id: __intercom
                objectName: "intercomSlot"
                panelName: "Intercom settings"
                panel: personEditor.intercomAbonent ? __intercomGroup : null
                onSaveRequested: __intercomPanel.save()
                Column {
                    id: __intercomGroup
                    width: parent.width
                    spacing: 6
                    Text {
                        text: qsTr("Intercom settings")
                        font.pixelSize: 14
                        font.bold: true
                        color: JBase.ColorImportant
                    }
                    IntercomAffiliation {
                        id: __intercomPanel
                        objectName: "intercomAffiliation"
                        width: parent.width
                        object: personEditor.intercomAbonent
                        type: 1
                        owner: personEditor.personId
                        server: personEditor.personServer
                        objectId: personEditor.personId
                    }
                }
            }
            PanelSlot {
                id: __vorn
                objectName: "vornSlot"
                panelName: "Worktime account settings"
                panel: personEditor.vornModels ? __vornGroups : null
                VornGroups {
                    id: __vornGroups
                    type: 1
                    owner: personEditor.personId
                    server: personEditor.personServer
                    vorn: personEditor.vorn
                    models: personEditor.vornModels
                }
            }
            PanelSlot {
                id: __accesses
                objectName: "accessesSlot"
                panelName: "Accesses"
                panel: personEditor.accessModels ? __accessesGroup : null
                onSaveRequested: __accessesPanel.save()
                Column {
                    id: __accessesGroup
                    width: parent.width
                    spacing: 6
                    Text {
                        text: qsTr("Accesses")
                        font.pixelSize: 14
                        font.bold: true
                        color: JBase.ColorImportant
                    }
                    Accesses {
                        id: __accessesPanel
                        objectName: "accessesPanel"
                        width: parent.width
                        type: 1
                        owner: personEditor.personId
                        server: personEditor.personServer
                        channelsModel: personEditor.accessModels ? personEditor.accessModels.channels : null
                        schedulesModel: personEditor.accessModels ? personEditor.accessModels.schedules : null
                        accessesModel: personEditor.accessModels ? personEditor.accessModels.accesses : null
                        affiliationObject: personEditor.accessModels ? personEditor.accessModels.membership : null
                    }
                }
            }
            PanelSlot {
                id: __identifiers
                objectName: "identifiersSlot"
                panelName: "Authenticators"
                panel: personEditor.listIdentity ? __identifiersPanel : null
                Column {
                    id: __identifiersPanel
                    width: parent.width
                    spacing: 6
                    Text {
                        text: qsTr("Authenticators")
                        font.pixelSize: 14
                        font.bold: true
                        color: JBase.ColorImportant
                    }
                    Authenticators {
                        id: __authenticators
                        objectName: "authenticators"
                        width: parent.width
                        listIdentity: personEditor.listIdentity
                        listCars: personEditor.listCars
                        personId: personEditor.personId
                        face: personEditor.personFace
                        parking: personEditor.parking && personEditor.listCars !== null
                        onOpen: personEditor.openIdentifier(cell)
                    }
                }
            }
            Column {
                objectName: "passesGroup"
                width: parent.width
                spacing: 6
                visible: personEditor.listNerida !== null
                Text {
                    text: qsTr("Passes")
                    font.pixelSize: 14
                    font.bold: true
                    color: JBase.ColorImportant
                }
                NeridaAuthenticators {
                    id: __nerida
                    objectName: "neridaAuthenticators"
                    width: parent.width
                    listQr: personEditor.listNerida
                    listCars: personEditor.listNeridaCars
                    personId: personEditor.personId
                    onOpen: personEditor.openNerida(cell)
                }
            }
        }
    }

    // The wheel scrolls the list under the pointer while that list can move that
    // way, and the editor otherwise: the panels' lists do not hold the editor
    // short of its end.
    function __innerCanScroll(x, y, down) {
        var item = __content;
        var point = __content.mapFromItem(__scroller, x, y);
        for (var child = item.childAt(point.x, point.y); child; child = item.childAt(point.x, point.y)) {
            point = item.mapToItem(child, point.x, point.y);
            item = child;
            if (item.atYEnd !== undefined && item.contentHeight !== undefined
                    && item.contentHeight > item.height && (down ? !item.atYEnd : !item.atYBeginning))
                return true;
        }
        return false;
    }

    MouseArea {
        objectName: "wheelScroller"
        anchors.fill: __scroller
        acceptedButtons: Qt.NoButton
        onWheel: {
            var delta = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 120 * 80;
            if (delta === 0 || personEditor.__innerCanScroll(wheel.x, wheel.y, delta < 0)) {
                wheel.accepted = false;
                return;
            }
            var end = Math.max(0, __scroller.contentHeight - __scroller.height);
            __scroller.contentY = Math.max(0, Math.min(end, __scroller.contentY - delta));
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
            visible: !personEditor.archived
            Component.onCompleted: setEnable(personEditor.personId !== 0)
            onClicked: personEditor.remove()
        }
        MainButton {
            id: __save
            objectName: "save"
            visible: !personEditor.archived
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            onClicked: personEditor.save()
        }
        MainButton {
            id: __return
            objectName: "return"
            visible: personEditor.archived
            marker: QT_TR_NOOP("RETURN")
            timerEnable: false
            onClicked: personEditor.returnFromArchive()
        }
    }

    onPersonIdChanged: __delete.setEnable(personId !== 0)
}
