import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The pop-up in which a person's password identifier is entered twice, given
// a period and saved or deleted. The hosting page gives `__authenticators`
// (its current item), `listIdentity`, `objectServer` and `popup`.
Item {
    id: popupPassword

    property int eventsListen: 0
    property date eventsPeriod: new Date()
    property bool saveEnable: true
    property var __item: null
    property string stateText: ""
    property string stateColor: JBase.ColorDescription
    readonly property alias firstPassword: __first
    readonly property alias secondPassword: __second
    readonly property alias enableSwitch: __enable
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end

    width: 270
    height: 470

    function createEmptyEnd() {
        var end = new Date();
        end.setFullYear(end.getFullYear() + 10);
        return end;
    }

    function updateDialog() {
        __item = __authenticators.current;
        if (!__item)
            return;
        if (__item.row >= 0 && __item.objectId > 0) {
            var row = __item.row;
            __enable.value = Boolean(listIdentity.value(row, "enable"));
            __start.setValue(JBase.dateFromString(String(listIdentity.value(row, "start")), "yyyy-MM-dd hh:mm:ss"));
            __end.setValue(JBase.dateFromString(String(listIdentity.value(row, "end")), "yyyy-MM-dd hh:mm:ss"));
            __first.value = String(listIdentity.value(row, "body"));
            __second.value = "";
            stateText = "";
            saveEnable = true;
        } else {
            __enable.value = true;
            __start.setValue(new Date());
            __end.setValue(createEmptyEnd());
            __first.value = "";
            __second.value = "";
            saveEnable = false;
        }
    }

    function checkPassword() {
        if (__first.value.length === 0) {
            stateText = QT_TR_NOOP("Empty password");
            stateColor = JBase.ColorDescription;
            saveEnable = false;
        } else if (__second.value.length === 0) {
            stateText = QT_TR_NOOP("Empty retry password");
            stateColor = JBase.ColorDescription;
            saveEnable = false;
        } else if (__first.value !== __second.value) {
            stateText = QT_TR_NOOP("Invalid password");
            stateColor = JBase.ColorError;
            saveEnable = false;
        } else {
            stateText = QT_TR_NOOP("Password correct!");
            stateColor = JBase.ColorGreen;
            saveEnable = true;
        }
    }

    // The identifier record the save button writes.
    function record() {
        var values = {
            ":person": __item.objectPerson,
            ":type": 5,
            ":cell": __item.cell,
            ":enable": __enable.value,
            ":start": JBase.formatedDate(__start.value, "yyyy-MM-dd hh:mm:ss"),
            ":end": JBase.formatedDate(__end.value, "yyyy-MM-dd hh:mm:ss"),
            ":body": __first.value,
            ":rfidType": 0
        };
        if (__item.objectId > 0)
            values[":id"] = __item.objectId;
        return values;
    }

    function save() {
        if (!saveEnable || !__item)
            return;
        if (__item.objectId > 0)
            listIdentity.updateRecord(record());
        else
            listIdentity.insertRecord(record(), objectServer);
        popup.hide();
    }

    function remove() {
        if (!__item || __item.objectId <= 0)
            return;
        listIdentity.deleteRecord({ ":id": __item.objectId }, objectServer);
        popup.hide();
    }

    Timer {
        interval: 100
        running: true
        repeat: false
        onTriggered: popupPassword.updateDialog()
    }

    Column {
        x: 2 * JControll.Margin
        y: 2 * JControll.Margin
        width: parent.width - 4 * JControll.Margin
        spacing: 6

        Row {
            width: parent.width
            height: 23
            spacing: 6
            Switch { id: __enable; objectName: "enable" }
            Item { width: parent.width - 29 - 23 - 6; height: 1 }
            SlideButton {
                objectName: "delete"
                Component.onCompleted: setEnable(true)
                onClicked: popupPassword.remove()
            }
        }
        Text { text: qsTr("Enter password"); font.pixelSize: 12; color: JControll.LabelColor }
        InputPassword { id: __first; objectName: "password"; width: parent.width; onChanged: popupPassword.checkPassword() }
        Text { text: qsTr("Repit password"); font.pixelSize: 12; color: JControll.LabelColor }
        InputPassword { id: __second; objectName: "retry"; width: parent.width; onChanged: popupPassword.checkPassword() }
        Text {
            objectName: "state"
            text: qsTr(popupPassword.stateText)
            font.pixelSize: 12
            color: popupPassword.stateColor
        }
        Text { text: qsTr("Period limiting"); font.pixelSize: 12; color: JControll.LabelColor }
        DateEdit {
            id: __start
            objectName: "start"
            width: parent.width
            caption: QT_TRANSLATE_NOOP("DateEdit", "Start")
            captionOnTop: false
            captionWidth: 70
        }
        DateEdit {
            id: __end
            objectName: "end"
            width: parent.width
            caption: QT_TRANSLATE_NOOP("DateEdit", "End")
            captionOnTop: false
            captionWidth: 70
        }
        Text { text: qsTr("No limits"); font.pixelSize: 12; color: JControll.LabelColor }
    }

    MainButton {
        objectName: "save"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2 * JControll.Margin
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 4 * JControll.Margin
        height: 34
        marker: QT_TRANSLATE_NOOP("MainButton", "SAVE ITEM")
        background: "#EE7E4E"
        timerEnable: false
        unenableBackground: "#CBCBCB"
        isEnable: popupPassword.saveEnable
        onClicked: popupPassword.save()
    }
}
