import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Common" as Common
import "." as Kit

// How the server reaches an alarm panel: a shared line picked from the
// server's connections, or a line described here (host and port, or serial
// port with its baud rate, bits, parity and stop bits). The values live in
// the panel editor; the block shows and edits them.
Item {
    id: opsConnection

    // The panel editor whose connection properties the block works on.
    property var editor: null
    property var modelConnections: null
    property bool isNew: false
    property bool isEditing: false
    property int captionWidth: 110
    property int bypassFirst: 0
    property int bypassLast: bypassFirst + 8

    readonly property alias modeSwitch: __mode
    readonly property alias typeSwitch: __type
    readonly property alias pointField: __point
    readonly property alias rateField: __rate
    readonly property alias bitsField: __bits
    readonly property alias paritySwitch: __parity
    readonly property alias stopBitsField: __stopBits
    readonly property alias addressField: __address
    readonly property alias picker: __picker
    readonly property alias editButton: __edit
    readonly property alias editingText: __editing

    readonly property int __kind: editor ? editor.objectConnectionType : 0
    // The kind's fields are shown while describing or editing a line.
    readonly property bool __fieldsShown: isNew || isEditing

    width: 300
    height: __column.height

    function __clamp(value, low, high) {
        var number = Math.floor(Number(value));
        if (isNaN(number))
            number = low;
        return Math.min(high, Math.max(low, number));
    }

    function __parityShown(parity) {
        return parity === 2 || parity === 3 ? parity : 1;
    }

    function refresh() {
        if (!editor)
            return;
        editor.objectConnectionBits = __clamp(editor.objectConnectionBits, 4, 8);
        editor.objectConnectionStopBits = __clamp(editor.objectConnectionStopBits, 1, 2);
        editor.objectConnectionParity = __parityShown(editor.objectConnectionParity);
        if (isNew) {
            editor.objectConnectionType = 0;
            __mode.setValue(2);
        } else {
            __mode.setValue(1);
        }
        __type.setValue(editor.objectConnectionType + 1);
        __point.value = editor.objectConnectionPoint;
        __rate.value = editor.objectConnectionRate;
        __bits.value = String(editor.objectConnectionBits);
        __parity.value = editor.objectConnectionParity;
        __stopBits.value = String(editor.objectConnectionStopBits);
        __address.value = "1";
        __picker.value = editor.objectConnection;
        __picker.view = editor.objectConnectionName;
    }

    function __edited() {
        if (editor)
            editor.objectConnectionEdit = true;
    }

    function modeChosen(value) {
        isNew = value === 2;
        isEditing = false;
        refresh();
    }

    function kindChosen(value) {
        if (!editor)
            return;
        editor.objectConnectionType = value - 1;
        editor.objectConnectionPoint = "";
        editor.objectConnectionRate = "";
        __point.value = "";
        __rate.value = "";
        __edited();
    }

    function pointEdited(text) {
        editor.objectConnectionPoint = text;
        __edited();
    }

    function rateEdited(text) {
        var number = Number(text);
        editor.objectConnectionRate = text === "" || isNaN(number) ? "" : String(Math.floor(number));
        __edited();
    }

    function bitsEdited(text) {
        editor.objectConnectionBits = __clamp(text, 4, 8);
        __bits.value = String(editor.objectConnectionBits);
        __edited();
    }

    function stopBitsEdited(text) {
        editor.objectConnectionStopBits = __clamp(text, 1, 2);
        __stopBits.value = String(editor.objectConnectionStopBits);
        __edited();
    }

    function parityChosen(value) {
        editor.objectConnectionParity = value;
        __edited();
    }

    function __connectionsList() {
        return modelConnections && typeof modelConnections.object === "function" ? modelConnections.object() : null;
    }

    // A shared line chosen: its id and name, and the values of its record.
    function connectionChosen(id, name) {
        if (!editor)
            return;
        editor.objectConnection = id;
        editor.objectConnectionName = id === 0 ? "" : name;
        var list = __connectionsList();
        var row = id === 0 || !list ? -1 : list.row(editor.objectServer, id);
        if (row >= 0) {
            editor.objectConnectionType = list.link(row, "type") === 1 ? 1 : 0;
            editor.objectConnectionPoint = list.view(row, "point");
            editor.objectConnectionRate = list.view(row, "rate");
            editor.objectConnectionBits = __clamp(list.link(row, "bits"), 4, 8);
            editor.objectConnectionAddress = list.link(row, "address");
            editor.objectConnectionParity = __parityShown(list.link(row, "parity"));
        }
        __edited();
        refresh();
    }

    function toggleEditing() {
        if (!editor || (!isEditing && editor.objectConnection === 0))
            return;
        isEditing = !isEditing;
        refresh();
    }

    // After a save: the picker again, the line now a chosen one.
    function back() {
        isEditing = false;
        isNew = false;
        refresh();
    }

    Column {
        id: __column
        width: parent.width
        spacing: 5

        DipSwitch {
            id: __mode
            objectName: "modeSwitch"
            width: parent.width
            visible: !opsConnection.isEditing
            label: qsTr("Connection")
            labelWidth: opsConnection.captionWidth
            firstText: QT_TRANSLATE_NOOP("DipSwitch", "Select")
            firstIcon: "../../Images/Icons/White/select.svg"
            secondText: QT_TRANSLATE_NOOP("DipSwitch", "Create")
            secondIcon: "../../Images/Icons/White/New.svg"
            controller.bypassPosition: opsConnection.bypassFirst
            onChanged: opsConnection.modeChosen(value)
        }
        Text {
            id: __editing
            objectName: "editingText"
            width: parent.width
            height: 20
            visible: opsConnection.isEditing
            text: qsTr("Connection editing...")
            font.pixelSize: 12
            font.italic: true
            color: JBase.ColorAttantion
            verticalAlignment: Text.AlignVCenter
        }
        Row {
            width: parent.width
            spacing: 4
            visible: !opsConnection.isNew
            ComboBox {
                id: __picker
                objectName: "connectionPicker"
                width: parent.width - __edit.width - 4
                visible: !opsConnection.isEditing
                type: ComboBox.ListTypes.Tree
                treeModel: opsConnection.modelConnections
                treeComponent: __connectionsTree
                label: qsTr("Connection")
                labelWidth: opsConnection.captionWidth
                placeholder: qsTr("Empty")
                icon: opsConnection.__kind === 1 ? "../../Images/Icons/White/Uart.svg" : "../../Images/Icons/White/Tcp.svg"
                controller.bypassPosition: opsConnection.bypassFirst + 1
                onChanged: opsConnection.connectionChosen(value, view)
            }
            Item {
                width: opsConnection.isEditing ? parent.width - __edit.width - 4 : 0
                height: 1
                visible: opsConnection.isEditing
            }
            ButtonSimple {
                id: __edit
                objectName: "editButton"
                width: 130
                height: 27
                buttonText: opsConnection.isEditing ? qsTr("Back") : qsTr("Edit connecton")
                pixelSize: 12
                buttonImage: opsConnection.isEditing ? "../../Images/Icons/White/Back.svg" : "../../Images/Icons/White/Edit.svg"
                imageColor: JBase.ColorWhite
                buttonColor: JBase.ColorGrey
                textColor: JBase.ColorWhite
                onClicked: opsConnection.toggleEditing()
            }
        }
        DipSwitch {
            id: __type
            objectName: "typeSwitch"
            width: parent.width
            visible: opsConnection.__fieldsShown
            label: qsTr("Type")
            labelWidth: opsConnection.captionWidth
            firstText: QT_TRANSLATE_NOOP("DipSwitch", "Ethernet")
            firstIcon: "../../Images/Icons/White/Tcp.svg"
            secondText: QT_TRANSLATE_NOOP("DipSwitch", "COM port")
            secondIcon: "../../Images/Icons/White/Uart.svg"
            controller.bypassPosition: opsConnection.bypassFirst + 2
            onChanged: opsConnection.kindChosen(value)
        }
        Kit.TextEdit {
            id: __point
            objectName: "pointField"
            width: parent.width
            visible: opsConnection.__fieldsShown
            label: opsConnection.__kind === 1 ? qsTr("Port") : qsTr("Host")
            labelWidth: opsConnection.captionWidth
            placeholder: qsTr("Empty")
            controller.bypassPosition: opsConnection.bypassFirst + 3
            onChanged: opsConnection.pointEdited(value)
        }
        Kit.TextEdit {
            id: __rate
            objectName: "rateField"
            width: parent.width
            visible: opsConnection.__fieldsShown
            label: opsConnection.__kind === 1 ? qsTr("Boudrate") : qsTr("Port")
            labelWidth: opsConnection.captionWidth
            placeholder: qsTr("Empty")
            validator: IntValidator { bottom: 0 }
            controller.bypassPosition: opsConnection.bypassFirst + 4
            onChanged: opsConnection.rateEdited(value)
        }
        Kit.TextEdit {
            id: __bits
            objectName: "bitsField"
            width: parent.width
            visible: opsConnection.__fieldsShown && opsConnection.__kind === 1
            label: qsTr("Bits")
            labelWidth: opsConnection.captionWidth
            placeholder: qsTr("Empty")
            validator: IntValidator { bottom: 0; top: 99 }
            controller.bypassPosition: opsConnection.bypassFirst + 5
            onChanged: opsConnection.bitsEdited(value)
        }
        TripleSwitch {
            id: __parity
            objectName: "paritySwitch"
            width: parent.width
            visible: opsConnection.__fieldsShown && opsConnection.__kind === 1
            captionWidth: opsConnection.captionWidth
            caption: QT_TRANSLATE_NOOP("TripleSwitch", "Parity")
            textHCenter: true
            firstText: QT_TRANSLATE_NOOP("TripleSwitch", "No")
            secondText: QT_TRANSLATE_NOOP("TripleSwitch", "Even")
            thirdText: QT_TRANSLATE_NOOP("TripleSwitch", "Odd")
            onChanged: opsConnection.parityChosen(value)
        }
        Kit.TextEdit {
            id: __stopBits
            objectName: "stopBitsField"
            width: parent.width
            visible: opsConnection.__fieldsShown && opsConnection.__kind === 1
            label: qsTr("Stop bit")
            labelWidth: opsConnection.captionWidth
            placeholder: qsTr("Empty")
            validator: IntValidator { bottom: 0; top: 9 }
            controller.bypassPosition: opsConnection.bypassFirst + 6
            onChanged: opsConnection.stopBitsEdited(value)
        }
        // The panel's address on its line: always the first.
        Kit.TextEdit {
            id: __address
            objectName: "addressField"
            width: parent.width
            visible: false
            label: qsTr("Address")
            labelWidth: opsConnection.captionWidth
        }
    }

    Component {
        id: __connectionsTree
        Common.TreeWidget {
            objectName: "popupComponent"
            rowDelegate: Qt.resolvedUrl("../Delegates/OpsConnections.qml")
        }
    }
}
