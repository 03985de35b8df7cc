import QtQuick 2.12
import Tessarin.Executor 1.0
import "../../Scripts/Base.js" as JBase
import "../Common" as Common
import "." as Kit

// How the server reaches a device: a line of its own (host and port, or
// serial port and baud rate) or a shared line picked from the server's
// connections, created or edited here, with the device's address on it.
// The block keeps the values; its host reads them back when it saves.
Item {
    id: connectionBlock

    property var modelConnections: null
    property int captionWidth: 70
    property int bypassFirst: 0
    property int bypassLast: 0
    property int contentHeight: 105
    // The host editor's server: the connection rows and the host list are its.
    property int server: 0

    property int connection: 0
    property int type: 0
    property string point: ""
    property string rate: ""
    property string host: ""
    property int address: 0
    property bool isModify: false
    property bool isCreating: false
    property bool isEditing: false
    property string link: ""

    // Point and rate shown before "Edit connecton", put back by "Back".
    property string __savedPoint: ""
    property string __savedRate: ""

    readonly property alias modeSwitch: __mode
    readonly property alias typeSwitch: __type
    readonly property alias pointField: __point
    readonly property alias rateField: __rate
    readonly property alias hostField: __host
    readonly property alias picker: __picker
    readonly property alias editButton: __edit
    readonly property alias addressField: __address
    readonly property alias browserButton: __browser
    readonly property alias editingText: __editing
    readonly property alias executor: __executor

    readonly property bool __single: state === "singleconnect"
    readonly property bool __multi: state === "multiconnect"
    readonly property bool __creating: state === "create_multiconnect"
    readonly property bool __editingState: state === "edit_multiconnect"

    width: 300
    height: contentHeight
    state: "singleconnect"

    states: [
        State {
            name: "singleconnect"
            PropertyChanges { target: connectionBlock; contentHeight: 120; isCreating: false; isEditing: false }
        },
        State {
            name: "multiconnect"
            PropertyChanges { target: connectionBlock; contentHeight: 105; isCreating: false; isEditing: false }
            PropertyChanges { target: __mode; value: 1 }
        },
        State {
            name: "create_multiconnect"
            PropertyChanges { target: connectionBlock; contentHeight: 140; isCreating: true; isEditing: false }
            PropertyChanges { target: __mode; value: 2 }
        },
        State {
            name: "edit_multiconnect"
            PropertyChanges { target: connectionBlock; contentHeight: 140; isCreating: false; isEditing: true }
        }
    ]

    function __rebuildLink() {
        link = point === "" ? "" : "http://" + point;
    }

    function openLink() {
        if (link !== "")
            Qt.openUrlExternally(link);
    }

    // A new type empties the point and the rate, whoever set it.
    onTypeChanged: {
        if (__type.value !== type + 1)
            __type.setValue(type + 1);
        point = "";
        rate = "";
        __point.value = "";
        __rate.value = "";
        __rebuildLink();
    }

    function __edited(name, value) {
        if (connectionBlock[name] === value)
            return;
        connectionBlock[name] = value;
        isModify = true;
        if (name === "point")
            __rebuildLink();
    }

    function editType(value) { __edited("type", value); }
    function editPoint(value) { __edited("point", value); }
    function editRate(value) { __edited("rate", value); }
    function editHost(value) { __edited("host", value); }
    function editAddress(value) {
        var number = Number(value);
        __edited("address", isNaN(number) ? 0 : Math.floor(number));
    }

    function updateConnection() {
        __address.value = address === 0 ? "" : String(address);
        if (connection === 0) {
            __picker.value = 0;
            __picker.view = "";
        } else {
            __picker.value = connection;
            updateConnectionView();
        }
        __point.value = point;
        __rate.value = rate;
        __host.setValue(host);
        __rebuildLink();
    }

    function updateConnectionView() {
        if (connection === 0)
            return;
        __picker.view = type === 0 ? point + ":" + rate : point + ", " + rate;
    }

    function __connectionsList() {
        return modelConnections && typeof modelConnections.object === "function" ? modelConnections.object() : null;
    }

    function pickConnection(id) {
        if (id === connection)
            return;
        connection = id;
        var list = __connectionsList();
        if (list) {
            var row = list.row(server, id);
            if (row >= 0) {
                point = list.view(row, "point");
                rate = list.view(row, "rate");
                __point.value = point;
                __rate.value = rate;
            }
        }
        updateConnectionView();
        __rebuildLink();
    }

    function toggleEditing() {
        if (state !== "edit_multiconnect") {
            __savedPoint = point;
            __savedRate = rate;
            state = "edit_multiconnect";
        } else {
            point = __savedPoint;
            rate = __savedRate;
            __point.value = point;
            __rate.value = rate;
            updateConnectionView();
            state = "multiconnect";
        }
        if (type === 0)
            link = __point.value === "" ? "" : "http://" + __point.value;
    }

    function requestHosts() {
        if (server > 0)
            __executor.execute("selectHosts(params)", {}, server);
    }

    // The server's own addresses last offered.
    property var hostList: []

    function hostsReceived(result) {
        __host.clearListValues();
        var hosts = [];
        try {
            hosts = JSON.parse(String(result));
        } catch (e) {
            hosts = [];
        }
        if (!Array.isArray(hosts))
            hosts = [];
        for (var i = 0; i < hosts.length; ++i) {
            __host.appendListValue(String(hosts[i]));
        }
        hostList = hosts;
        __host.showPopup();
    }

    Executor {
        id: __executor
        onExecuted: connectionBlock.hostsReceived(result)
    }

    Column {
        width: parent.width
        spacing: 5

        DipSwitch {
            id: __mode
            objectName: "modeSwitch"
            width: parent.width
            visible: connectionBlock.__multi || connectionBlock.__creating
            label: qsTr("Connection")
            labelWidth: connectionBlock.captionWidth
            firstText: QT_TRANSLATE_NOOP("DipSwitch", "Select")
            firstIcon: "../../Images/Icons/White/select.svg"
            secondText: QT_TRANSLATE_NOOP("DipSwitch", "Create")
            secondIcon: "../../Images/Icons/White/New.svg"
            controller.bypassPosition: connectionBlock.bypassFirst
            onChanged: connectionBlock.state = value === 1 ? "multiconnect" : "create_multiconnect"
        }
        Text {
            id: __editing
            objectName: "editingText"
            width: parent.width
            height: 20
            visible: connectionBlock.__editingState
            text: qsTr("Connection editing...")
            font.pixelSize: 12
            font.italic: true
            color: JBase.ColorAttantion
            verticalAlignment: Text.AlignVCenter
        }
        DipSwitch {
            id: __type
            objectName: "typeSwitch"
            width: parent.width
            visible: !connectionBlock.__multi
            label: qsTr("Type")
            labelWidth: connectionBlock.captionWidth
            firstText: QT_TRANSLATE_NOOP("DipSwitch", "Ethernet")
            firstIcon: "../../Images/Icons/White/Tcp.svg"
            secondText: QT_TRANSLATE_NOOP("DipSwitch", "COM port")
            secondIcon: "../../Images/Icons/White/Uart.svg"
            controller.bypassPosition: connectionBlock.bypassFirst + 1
            onChanged: connectionBlock.editType(value - 1)
        }
        Item {
            width: parent.width
            height: __point.height
            visible: !connectionBlock.__multi
            Kit.TextEdit {
                id: __point
                objectName: "pointField"
                width: parent.width - (__browser.visible ? __browser.width + 4 : 0)
                label: connectionBlock.type === 0 ? qsTr("Host") : qsTr("Port")
                labelWidth: connectionBlock.captionWidth
                placeholder: qsTr("Empty")
                controller.bypassPosition: connectionBlock.bypassFirst + 2
                onChanged: connectionBlock.editPoint(value)
            }
            ButtonIcon {
                id: __browser
                objectName: "browserButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 24
                height: 24
                visible: connectionBlock.link !== ""
                buttonColor: "#EE7E4E"
                imageColor: JBase.ColorWhite
                buttonImage: "../../Images/Icons/Grey/internet.svg"
                onClicked: connectionBlock.openLink()
            }
        }
        Kit.TextEdit {
            id: __rate
            objectName: "rateField"
            width: parent.width
            visible: !connectionBlock.__multi
            label: connectionBlock.type === 0 ? qsTr("Port") : qsTr("Boudrate")
            labelWidth: connectionBlock.captionWidth
            placeholder: qsTr("Empty")
            controller.bypassPosition: connectionBlock.bypassFirst + 3
            onChanged: connectionBlock.editRate(value)
        }
        ComboEdit {
            id: __host
            objectName: "hostField"
            width: parent.width
            visible: connectionBlock.__single && connectionBlock.type === 0
            label: qsTr("Server host")
            labelWidth: connectionBlock.captionWidth
            placeholder: qsTr("Auto")
            icon: "../../Images/Icons/White/Tcp.svg"
            editor.validator: RegExpValidator {
                regExp: /^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)(\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)){0,3}$/
            }
            function setValue(text) {
                __silent = true;
                value = text;
                editor.text = text;
                __silent = false;
            }
            onChanged: connectionBlock.editHost(value)
            onActivatePopup: connectionBlock.requestHosts()
        }
        Row {
            width: parent.width
            spacing: 4
            visible: connectionBlock.__multi || connectionBlock.__editingState
            ComboBox {
                id: __picker
                objectName: "connectionPicker"
                width: parent.width - __edit.width - 4
                visible: connectionBlock.__multi
                type: ComboBox.ListTypes.Tree
                treeModel: connectionBlock.modelConnections
                treeComponent: __connectionsTree
                label: qsTr("Connection")
                labelWidth: connectionBlock.captionWidth
                placeholder: qsTr("Empty")
                icon: "../../Images/Icons/White/Controllers.svg"
                controller.notNull: true
                controller.bypassPosition: connectionBlock.bypassFirst + 4
                onChanged: connectionBlock.pickConnection(value)
            }
            Item {
                width: connectionBlock.__editingState ? parent.width - __edit.width - 4 : 0
                height: 1
                visible: connectionBlock.__editingState
            }
            ButtonSimple {
                id: __edit
                objectName: "editButton"
                width: 130
                height: 27
                buttonText: connectionBlock.__editingState ? qsTr("Back") : qsTr("Edit connecton")
                pixelSize: 12
                buttonImage: connectionBlock.__editingState ? "../../Images/Icons/White/Back.svg"
                                                            : "../../Images/Icons/White/Edit.svg"
                imageColor: JBase.ColorWhite
                buttonColor: JBase.ColorGrey
                textColor: JBase.ColorWhite
                onClicked: connectionBlock.toggleEditing()
            }
        }
        Kit.TextEdit {
            id: __address
            objectName: "addressField"
            width: parent.width
            visible: !connectionBlock.__single
            label: qsTr("Address")
            labelWidth: connectionBlock.captionWidth
            placeholder: qsTr("Empty")
            validator: IntValidator { bottom: 0 }
            controller.bypassPosition: connectionBlock.bypassFirst + 5
            onChanged: connectionBlock.editAddress(value)
        }
    }

    Component {
        id: __connectionsTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/SkudConnections.qml")
        }
    }
}
