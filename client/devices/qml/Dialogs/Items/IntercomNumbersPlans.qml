import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import Tessarin.Controls 1.0
import "../Controls"

// The numbering plan of one intercom device: its numbers with the persons
// who answer them, edited in memory until "SAVE ITEM", and the numbers and
// accounts masters.
Item {
    id: plans

    property var object: null
    property int deviceId: 0
    property int deviceServer: 0
    property string deviceName: ""
    property string firmware: ""
    property var planModel: null
    property var abonents: null
    property var personsModel: null

    function setObject(value) {
        object = value;
        __read();
    }

    function __read() {
        if (!object)
            return;
        deviceId = object.id();
        deviceServer = object.server();
        deviceName = object.view("name");
        var text = String(object.view("firmware"));
        firmware = text.length > 30 ? text.replace("Build Date ", " ") : text;
        if (!planModel && typeof provider !== "undefined" && provider) {
            personsModel = provider.personsTreeModel();
            if (personsModel)
                personsModel.update();
            abonents = provider.intercomAbonentsCollection(deviceServer);
            planModel = provider.intercomNumbersPlansModel(deviceServer, deviceId);
        }
        if (deviceId > 0 && typeof editView !== "undefined" && editView)
            editView.loadComplite("IntercomDevices", deviceId);
    }

    function save() {
        if (planModel)
            planModel.save();
    }

    function openMaster(master) {
        __numbersMaster.visible = master === __numbersMaster;
        __accountsMaster.visible = master === __accountsMaster;
    }

    Connections {
        target: plans.object
        ignoreUnknownSignals: true
        function onUpdated() { plans.__read(); }
    }

    Column {
        id: __head
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 20
        spacing: 8
        Row {
            spacing: 12
            Rectangle {
                width: 300
                height: 30
                radius: 4
                color: JBase.ColorWhite
                border.color: JBase.ColorBorder
                Text {
                    objectName: "deviceName"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 13
                    text: plans.deviceName !== "" ? plans.deviceName : qsTr("inter device name")
                    color: plans.deviceName !== "" ? JBase.ColorCaption : JBase.ColorDescription
                }
            }
            ButtonSimple {
                objectName: "saveItem"; width: 120; height: 30; buttonText: qsTr("SAVE ITEM")
                borderColor: JBase.ColorBorder; onClicked: plans.save()
            }
        }
        Text { text: plans.firmware; font.pixelSize: 11; color: JBase.ColorDescription; visible: text !== "" }
        Row {
            spacing: 8
            ButtonSimple {
                objectName: "createPlans"; width: 170; height: 28; buttonText: qsTr("Create plans numbers")
                borderColor: JBase.ColorBorder; onClicked: plans.openMaster(__numbersMaster)
            }
            ButtonSimple {
                objectName: "addNumber"; width: 120; height: 28; buttonText: qsTr("Add number")
                borderColor: JBase.ColorBorder; onClicked: if (plans.planModel) plans.planModel.appendNumber()
            }
            ButtonSimple {
                objectName: "copyFrom"; width: 120; height: 28; buttonText: qsTr("Copy from...")
                borderColor: JBase.ColorBorder
            }
            ButtonSimple {
                objectName: "accountsMaster"; width: 200; height: 28; buttonText: qsTr("Accounts managment master")
                borderColor: JBase.ColorBorder; onClicked: plans.openMaster(__accountsMaster)
            }
        }
    }

    TreeView {
        id: __planTree
        objectName: "planTree"
        anchors.top: __head.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: (parent.width - 60) / 2
        model: plans.planModel
        headerVisible: false
        alternatingRowColors: false
        TableViewColumn { role: "id"; width: __planTree.width - 20 }
        rowDelegate: Item { height: 30 }
        // Every number shows its abonents.
        Connections {
            target: plans.planModel
            ignoreUnknownSignals: true
            function onRowsInserted(parent, first, last) {
                // After the view has taken the rows in.
                if (!parent.valid)
                    Qt.callLater(function() {
                        for (var row = 0; row < plans.planModel.rowCount(); ++row)
                            __planTree.expand(plans.planModel.index(row, 0));
                    });
            }
        }
        itemDelegate: Loader {
            property var planRow: styleData
            source: plans.planModel && styleData.index.valid
                ? "../Delegates/" + plans.planModel.itemDelegate(styleData.index) : ""
            onLoaded: {
                item.styleData = Qt.binding(function() { return planRow; });
                item.treeModel = plans.planModel;
                item.abonents = plans.abonents;
            }
        }
    }

    // The persons tree the abonents are dragged from.
    Item {
        id: __personsPart
        objectName: "personsPart"
        anchors.top: __planTree.top
        anchors.bottom: __planTree.bottom
        anchors.right: parent.right
        anchors.rightMargin: 20
        width: __planTree.width

        function applySearch() {
            __searchTimer.stop();
            if (plans.personsModel)
                plans.personsModel.setFilter(__search.text);
        }

        Row {
            id: __searchBar
            spacing: 4
            TextField {
                id: __search
                objectName: "personsSearch"
                width: __personsPart.width - 60
                placeholderText: qsTr("Search")
                onTextChanged: __searchTimer.restart()
            }
            Button {
                objectName: "personsSearchButton"; width: 24; height: 24
                buttonImage: "../../Images/Icons/Grey/search.svg"; onClicked: __personsPart.applySearch()
            }
            Button {
                objectName: "personsClearButton"; width: 24; height: 24
                buttonImage: "../../Images/Icons/Grey/clear_grey.svg"
                onClicked: { __search.text = ""; __personsPart.applySearch(); }
            }
        }
        Timer { id: __searchTimer; interval: 500; onTriggered: __personsPart.applySearch() }

        AdvancedTree {
            id: __personsTree
            objectName: "personsTree"
            anchors.top: __searchBar.bottom
            anchors.topMargin: 4
            anchors.bottom: parent.bottom
            width: parent.width
            model: plans.personsModel
            isSelectable: false
            property bool emptyShown: false
            onChanged: emptyShown = isEmpty()
            onDragBegined: plans.dragBegin(type, id, server, name, pos, icon)
            onDragMoved: plans.dragMove(pos)
            onDragFinished: plans.dragFinish(pos)
        }
        Text {
            anchors.centerIn: __personsTree
            visible: !plans.personsModel || __personsTree.emptyShown
            text: qsTr("Is empty :-(")
            font.pixelSize: 16
            color: JBase.ColorCaption
        }
    }

    // The person or district being dragged over the plan.
    property var dragged: null

    // The plan row under a screen point of the drag; invalid outside the plan.
    function __planIndexAt(pos) {
        var local = __planTree.mapFromGlobal(pos.x + 10, pos.y + 15);
        if (local.x < 0 || local.y < 0 || local.x >= __planTree.width || local.y >= __planTree.height)
            return null;
        return __planTree.indexAt(local.x, local.y);
    }

    function dragBegin(type, id, server, name, pos, icon) {
        dragged = { "type": type, "id": id, "server": server };
        __dragLabel.text = name;
        __dragLabel.icon = icon;
        __dragLabel.visible = true;
        dragMove(pos);
    }

    function dragMove(pos) {
        var local = plans.mapFromGlobal(pos.x, pos.y);
        __dragLabel.x = local.x;
        __dragLabel.y = local.y;
        if (!planModel)
            return;
        var index = __planIndexAt(pos);
        if (index && index.valid)
            planModel.setHovered(index);
        else
            planModel.resetHovered();
    }

    function dragFinish(pos) {
        __dragLabel.visible = false;
        var node = dragged;
        dragged = null;
        if (!planModel)
            return;
        var index = node ? __planIndexAt(pos) : null;
        if (!index || !index.valid) {
            planModel.resetHovered();
            return;
        }
        planModel.setHovered(index);
        if (node.type === "Persons" || node.type === "PersonsNew")
            planModel.appendAbonent(node.id);
        else if (personsModel)
            planModel.appendAbonents(personsModel.persons(node.server, node.id, true));
        planModel.resetHovered();
    }

    Rectangle {
        id: __dragLabel
        objectName: "dragLabel"
        property alias text: __dragText.text
        property string icon: ""
        visible: false
        z: 10
        width: __dragText.implicitWidth + 40
        height: 28
        radius: 4
        color: "#eef2fb"
        border.color: JBase.ColorBorder
        Image {
            x: 6; anchors.verticalCenter: parent.verticalCenter
            width: 18; height: 18
            source: __dragLabel.icon
        }
        Text {
            id: __dragText
            x: 30; anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 13
            color: JBase.ColorImportant
        }
    }

    // The numbers master.
    Rectangle {
        id: __numbersMaster
        objectName: "numbersMaster"
        property int mode: 1
        visible: false
        z: 5
        width: 600
        height: 330
        anchors.centerIn: parent
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        radius: 5
        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Text { text: qsTr("Numbers plans master"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
            Row {
                spacing: 8
                Text { text: qsTr("Mode"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption }
                Repeater {
                    model: [ { "value": 1, "text": qsTr("Fill") }, { "value": 2, "text": qsTr("Append") },
                        { "value": 3, "text": qsTr("Clear") } ]
                    ButtonSimple {
                        objectName: "numbersMode" + modelData.value
                        width: 100; height: 26; buttonText: modelData.text
                        borderColor: __numbersMaster.mode === modelData.value ? JBase.ColorImportant : JBase.ColorBorder
                        onClicked: __numbersMaster.mode = modelData.value
                    }
                }
            }
            Row {
                spacing: 8
                visible: __numbersMaster.mode !== 3
                Text { text: qsTr("Count"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption }
                TextField { id: __count; objectName: "count"; width: 100; text: "1"; validator: IntValidator { bottom: 0 } }
            }
            Row {
                spacing: 8
                visible: __numbersMaster.mode === 1
                Text { text: qsTr("From number"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption }
                TextField { id: __from; objectName: "from"; width: 100; text: "1"; validator: IntValidator {} }
            }
            Text { text: qsTr("Execute report"); font.pixelSize: 13; color: JBase.ColorCaption }
            Text {
                id: __report
                objectName: "report"
                textFormat: Text.RichText
                text: qsTr("No execution...")
                font.pixelSize: 12
            }
            Row {
                spacing: 8
                ButtonSimple {
                    objectName: "executeNumbers"; width: 120; height: 28; buttonText: qsTr("EXECUTE")
                    borderColor: JBase.ColorBorder
                    onClicked: {
                        if (!plans.planModel)
                            return;
                        var count = parseInt(__count.text) || 0;
                        if (__numbersMaster.mode === 1)
                            __report.text = plans.planModel.fillNumbers(count, parseInt(__from.text) || 0);
                        else if (__numbersMaster.mode === 2)
                            __report.text = plans.planModel.appendNumbers(count);
                        else
                            __report.text = plans.planModel.clearNumbers();
                    }
                }
                ButtonSimple {
                    width: 120; height: 28; buttonText: qsTr("Close"); borderColor: JBase.ColorBorder
                    onClicked: __numbersMaster.visible = false
                }
            }
        }
    }

    // The accounts master: the server creates or removes the abonents' accounts.
    Rectangle {
        id: __accountsMaster
        objectName: "accountsMaster"
        property int mode: 1
        visible: false
        z: 5
        width: 600
        height: 200
        anchors.centerIn: parent
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        radius: 5
        Column {
            anchors.fill: parent
            anchors.margins: 16
            spacing: 10
            Text { text: qsTr("Abonents managment master"); font.pixelSize: 16; font.bold: true; color: JBase.ColorImportant }
            Row {
                spacing: 8
                Text { text: qsTr("Mode"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption }
                Repeater {
                    model: [ { "value": 1, "text": qsTr("Append") }, { "value": 2, "text": qsTr("Clear") } ]
                    ButtonSimple {
                        objectName: "accountsMode" + modelData.value
                        width: 100; height: 26; buttonText: modelData.text
                        borderColor: __accountsMaster.mode === modelData.value ? JBase.ColorImportant : JBase.ColorBorder
                        onClicked: __accountsMaster.mode = modelData.value
                    }
                }
            }
            Row {
                spacing: 8
                visible: __accountsMaster.mode === 1
                Text { text: qsTr("From number"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption }
                TextField { id: __accountsFrom; objectName: "accountsFrom"; width: 100; text: "1"; validator: IntValidator {} }
            }
            Row {
                spacing: 8
                ButtonSimple {
                    objectName: "executeAccounts"; width: 120; height: 28; buttonText: qsTr("EXECUTE")
                    borderColor: JBase.ColorBorder
                    onClicked: if (plans.object) plans.object.execute("manageAbonentsAccounts(params)",
                        { "mode": __accountsMaster.mode, "from": parseInt(__accountsFrom.text) || 0 })
                }
                ButtonSimple {
                    width: 120; height: 28; buttonText: qsTr("Close"); borderColor: JBase.ColorBorder
                    onClicked: __accountsMaster.visible = false
                }
            }
        }
    }
}
