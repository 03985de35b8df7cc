import QtQuick 2.12
import "../../Scripts/Areas.js" as JAreas
import "../../Scripts/Base.js" as JBase
import "../../Scripts/SkudChannel.js" as JChannel
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one area: its type, the repeat pass prohibition and the
// owner rules that change the access of others while the owner is in or out.
Item {
    id: areaEditor

    property var object: null

    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property int objectType: 0
    property int objectAntipassbackType: 0
    property int objectAntipassbackTimeout: 60
    property int objectAntipassbackAreaCount: 0
    property bool objectOwnerEnable: false
    property int objectOwnerInEntry: 1
    property bool objectOwnerInExit: true
    property int objectOwnerOutEntry: 1
    property bool objectOwnerOutExit: true
    property bool __filling: false

    // The texts of the prohibition: disabled, constant, and the pieces of
    // the temporary one.
    readonly property var antipassbackTexts: [
        QT_TR_NOOP("The repeat pass prohibition is disabled"),
        QT_TR_NOOP("Re‑entry is completely prohibited; to successfully enter the territory, you must first exit"),
        QT_TR_NOOP("You can re‑enter the territory only after "),
        "minutes",
        QT_TR_NOOP("or by skipping "),
        "areas"
    ]
    // What the owner rules mean, by box ("in", "out"), entry rule and exit.
    readonly property var ownerTexts: [
        ["in1y", QT_TR_NOOP("When the owner is in the premises, entry and exit for employees and visitors is permitted only upon presentation of a pass")],
        ["in1n", QT_TR_NOOP("When the owner is in the premises, entry for employees and visitors is permitted only upon presentation of a pass; leaving the premises is prohibited")],
        ["in2y", QT_TR_NOOP("When the owner is in the premises, entry for employees and visitors is prohibited; exit is permitted only upon presentation of a pass")],
        ["in2n", QT_TR_NOOP("When the owner is in the premises, entry and exit for employees and visitors are prohibited")],
        ["in3", QT_TR_NOOP("When the owner is in the area, free entry and exit to the territory is allowed")],
        ["out1y", QT_TR_NOOP("When the owner is out the premises, entry and exit for employees and visitors is permitted only upon presentation of a pass")],
        ["out1n", QT_TR_NOOP("When the owner is out the premises, entry for employees and visitors is permitted only upon presentation of a pass; leaving the premises is prohibited")],
        ["out2y", QT_TR_NOOP("When the owner is out the premises, entry for employees and visitors is prohibited; exit is permitted only upon presentation of a pass")],
        ["out2n", QT_TR_NOOP("When the owner is out the premises, entry and exit for employees and visitors are prohibited")],
        ["out3", QT_TR_NOOP("When the owner is out the area, free entry and exit to the territory is allowed")]
    ]

    readonly property alias nameField: __name
    readonly property alias codeLabel: __code
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias typeBox: __type
    readonly property alias antipassbackSwitch: __apEnable
    readonly property alias prohibitionSwitch: __prohibition
    readonly property alias timeoutField: __timeout
    readonly property alias areaCountField: __areaCount
    readonly property alias antipassbackText: __apText
    readonly property alias ownerSwitch: __ownerEnable
    readonly property alias ownerInBox: __inBox
    readonly property alias ownerOutBox: __outBox

    width: 500
    height: 600

    function setObject(item) {
        object = item;
        onObjectUpdated();
    }

    function __num(field) {
        var value = Number(JBase.paramLink(object, field));
        return isNaN(value) ? 0 : value;
    }
    function __bool(field) { return JChannel.asBool(object.value(field)); }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0;
        objectId = object.id();
        objectServer = object.server();
        var name = object.view("name");
        objectName = name === undefined || name === null ? "" : String(name);
        objectType = __num("type");
        objectAntipassbackType = Math.min(2, Math.max(0, __num("antipassback_type")));
        objectAntipassbackTimeout = object.value("antipassback_timeout") === undefined ? 60 : __num("antipassback_timeout");
        objectAntipassbackAreaCount = __num("antipassback_area_count");
        objectOwnerEnable = __bool("owner_enable");
        objectOwnerInEntry = JAreas.clampOwner(object.value("owner_in") === undefined ? 1 : __num("owner_in"));
        objectOwnerInExit = object.value("owner_in_exit") === undefined || objectOwnerInEntry === 3 ? true : __bool("owner_in_exit");
        objectOwnerOutEntry = JAreas.clampOwner(object.value("owner_out") === undefined ? 1 : __num("owner_out"));
        objectOwnerOutExit = object.value("owner_out_exit") === undefined || objectOwnerOutEntry === 3 ? true : __bool("owner_out_exit");
        updateDialog();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("Areas", objectId);
    }

    function updateDialog() {
        __filling = true;
        __code.text = qsTr("Code") + qsTr(": ") + objectId;
        __name.value = objectName;
        __type.value = objectType;
        __type.view = qsTr(JAreas.typeText(objectType));
        __type.icon = JAreas.typeIcon(objectType);
        __apEnable.setValue(objectAntipassbackType > 0 ? 2 : 1);
        __prohibition.setValue(objectAntipassbackType === 2 ? 2 : 1);
        __timeout.value = String(objectAntipassbackTimeout);
        __areaCount.value = String(objectAntipassbackAreaCount);
        __ownerEnable.setValue(objectOwnerEnable ? 2 : 1);
        __inBox.modeSwitch.value = objectOwnerInEntry;
        __inBox.exitSwitch.setValue(objectOwnerInExit ? 2 : 1);
        __outBox.modeSwitch.value = objectOwnerOutEntry;
        __outBox.exitSwitch.setValue(objectOwnerOutExit ? 2 : 1);
        __filling = false;
        __save.activate();
    }

    function antipassbackChanged() {
        if (__filling)
            return;
        var result = JAreas.antipassback(__apEnable.value === 2, __prohibition.value, __timeout.value, __areaCount.value);
        objectAntipassbackType = result.type;
        objectAntipassbackTimeout = result.timeout;
        objectAntipassbackAreaCount = result.count;
    }

    function ownerChanged() {
        if (__filling)
            return;
        objectOwnerEnable = __ownerEnable.value === 2;
        objectOwnerInEntry = objectOwnerEnable ? __inBox.modeSwitch.value : 1;
        objectOwnerInExit = objectOwnerEnable ? JAreas.ownerExit(__inBox.modeSwitch.value, __inBox.exitSwitch.value === 2) : true;
        objectOwnerOutEntry = objectOwnerEnable ? __outBox.modeSwitch.value : 1;
        objectOwnerOutExit = objectOwnerEnable ? JAreas.ownerExit(__outBox.modeSwitch.value, __outBox.exitSwitch.value === 2) : true;
    }

    function __joined(pieces) {
        var text = "";
        for (var i = 0; i < pieces.length; ++i)
            text += pieces[i].length > 1 ? __count(pieces[i][0], pieces[i][1]) : qsTr(pieces[i][0]);
        return text;
    }

    // A number of minutes or areas, the word agreeing with it.
    function __count(kind, number) {
        return kind === "minutes" ? qsTr("%n minutes", "", number) : qsTr("%n areas", "", number);
    }

    // The required controls: the name, the type and a temporary
    // prohibition's time-out above 0.
    function __filled() {
        if (__name.value.trim() === "" || __type.value <= 0)
            return false;
        if (objectAntipassbackType === 2 && objectAntipassbackTimeout <= 0)
            return false;
        if (typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            return editView.checkItems();
        return true;
    }

    function params() {
        return { ":name": __name.value.trim(), ":type": objectType, ":owner_enable": objectOwnerEnable,
                 ":owner_in": objectOwnerInEntry, ":owner_in_exit": objectOwnerInExit,
                 ":owner_out": objectOwnerOutEntry, ":owner_out_exit": objectOwnerOutExit,
                 ":antipassback_type": objectAntipassbackType,
                 ":antipassback_timeout": objectAntipassbackTimeout,
                 ":antipassback_area_count": objectAntipassbackAreaCount };
    }

    function save() {
        if (!object)
            return false;
        if (!__filled()) {
            if (typeof provider !== "undefined" && provider)
                provider.dataProvider().showMessage(2, qsTr("Area`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (object.id() === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        return true;
    }

    function deleteArea() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    function __release() {
        var item = object;
        object = null;
        JBase.deleteObject(item);
        if (typeof editView !== "undefined" && editView && typeof editView.deleteComponents === "function"
                && typeof itemView !== "undefined" && itemView)
            editView.deleteComponents(itemView, "loader");
    }

    Connections {
        target: areaEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { areaEditor.onObjectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { areaEditor.__release(); }
    }

    ListModel { id: __typesModel }
    Component.onCompleted: {
        for (var i = 0; i < JAreas.Types.length; ++i)
            __typesModel.append({ itemValue: JAreas.Types[i][0], itemView: qsTr(JAreas.Types[i][1]),
                                  itemIcon: "../../Images/Icons/White/" + JAreas.Types[i][2] });
    }

    Flickable {
        anchors.fill: parent
        contentHeight: __column.height + 20
        clip: true

        Column {
            id: __column
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            Row {
                width: parent.width
                spacing: 6
                MainButton {
                    id: __save
                    width: 90
                    height: 25
                    marker: "SAVE ITEM"
                    onClicked: areaEditor.save()
                }
                ButtonIcon {
                    id: __delete
                    objectName: "deleteButton"
                    width: 46
                    height: 23
                    enabled: areaEditor.objectId > 0
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Grey/delete.svg"
                    imageColor: JBase.ColorGrey
                    onClicked: areaEditor.deleteArea()
                }
                Text {
                    id: __code
                    width: parent.width - 154
                    horizontalAlignment: Text.AlignRight
                    font.pixelSize: 11
                    color: JBase.ColorDisable
                }
            }
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: parent.width
                label: qsTr("Name")
                labelWidth: 110
                placeholder: qsTr("inter area name")
                controller.notNull: true
            }

            EditorHeader { text: qsTr("Characteristics") }
            ComboBox {
                id: __type
                objectName: "typeBox"
                width: parent.width
                label: qsTr("Type")
                labelWidth: 110
                placeholder: qsTr("Enter type...")
                listModel: __typesModel
                controller.notNull: true
                onChanged: {
                    areaEditor.objectType = value;
                    icon = JAreas.typeIcon(value);
                }
            }

            EditorHeader { text: qsTr("Antipassback") }
            Row {
                width: parent.width
                spacing: 6
                DipSwitch {
                    id: __apEnable
                    objectName: "antipassbackSwitch"
                    width: (parent.width - 6) / 2
                    label: qsTr("Enable")
                    labelWidth: 60
                    firstText: QT_TRANSLATE_NOOP("DipSwitch", "No")
                    firstIcon: "../../Images/Icons/White/False.svg"
                    secondText: QT_TRANSLATE_NOOP("DipSwitch", "Yes")
                    secondIcon: "../../Images/Icons/White/True.svg"
                    onChanged: areaEditor.antipassbackChanged()
                }
                DipSwitch {
                    id: __prohibition
                    objectName: "prohibitionSwitch"
                    width: (parent.width - 6) / 2
                    visible: areaEditor.objectAntipassbackType > 0
                    label: qsTr("Prohibition")
                    labelWidth: 80
                    firstText: QT_TRANSLATE_NOOP("DipSwitch", "Constant")
                    firstIcon: "../../Images/Icons/White/FullWeek.svg"
                    secondText: QT_TRANSLATE_NOOP("DipSwitch", "Temporary")
                    secondIcon: "../../Images/Icons/White/Timeout.svg"
                    onChanged: areaEditor.antipassbackChanged()
                }
            }
            Kit.TextEdit {
                id: __timeout
                objectName: "timeoutField"
                width: parent.width
                visible: areaEditor.objectAntipassbackType === 2
                label: qsTr("Timeout (min)")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
                controller.notNull: visible
                onChanged: areaEditor.antipassbackChanged()
            }
            Kit.TextEdit {
                id: __areaCount
                objectName: "areaCountField"
                width: parent.width
                visible: areaEditor.objectAntipassbackType === 2
                label: qsTr("Area count")
                labelWidth: 110
                placeholder: qsTr("Empty")
                validator: IntValidator { bottom: 0 }
                onChanged: areaEditor.antipassbackChanged()
            }
            Text {
                id: __apText
                objectName: "antipassbackText"
                readonly property var view: JAreas.antipassbackView(areaEditor.antipassbackTexts, areaEditor.objectAntipassbackType,
                                                                    areaEditor.objectAntipassbackTimeout,
                                                                    areaEditor.objectAntipassbackAreaCount)
                width: parent.width
                wrapMode: Text.WordWrap
                font.pixelSize: 10
                text: areaEditor.__joined(view.pieces)
                color: view.colour
            }

            EditorHeader { text: qsTr("Owner settings") }
            DipSwitch {
                id: __ownerEnable
                objectName: "ownerSwitch"
                width: parent.width / 2
                label: qsTr("Enable")
                labelWidth: 60
                firstText: QT_TRANSLATE_NOOP("DipSwitch", "No")
                firstIcon: "../../Images/Icons/White/False.svg"
                secondText: QT_TRANSLATE_NOOP("DipSwitch", "Yes")
                secondIcon: "../../Images/Icons/White/True.svg"
                onChanged: areaEditor.ownerChanged()
            }
            AreaOwnerBox {
                id: __inBox
                inside: true
                visible: areaEditor.objectOwnerEnable
                entry: areaEditor.objectOwnerInEntry
                exit: areaEditor.objectOwnerInExit
                view: JAreas.ownerView(areaEditor.ownerTexts, inside, entry, exit)
                onEdited: areaEditor.ownerChanged()
            }
            AreaOwnerBox {
                id: __outBox
                inside: false
                visible: areaEditor.objectOwnerEnable
                entry: areaEditor.objectOwnerOutEntry
                exit: areaEditor.objectOwnerOutExit
                view: JAreas.ownerView(areaEditor.ownerTexts, inside, entry, exit)
                onEdited: areaEditor.ownerChanged()
            }
        }
    }
}
