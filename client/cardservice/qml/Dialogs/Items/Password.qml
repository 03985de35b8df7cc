import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The record editor of a password identifier: the password entered twice.
AuthenticatorRecord {
    id: passwordEditor

    property string stateText: QT_TR_NOOP("Empty password")
    property color stateColor: JBase.ColorDescription
    readonly property alias firstPassword: __first
    readonly property alias secondPassword: __second

    kind: 5
    saveEnable: stateText === "Password correct!"

    function body() {
        return __first.value;
    }

    function check() {
        if (__first.value.length === 0) {
            stateText = QT_TR_NOOP("Empty password");
            stateColor = JBase.ColorDescription;
        } else if (__first.value !== __second.value) {
            stateText = QT_TR_NOOP("Invalid password");
            stateColor = JBase.ColorError;
        } else {
            stateText = QT_TR_NOOP("Password correct!");
            stateColor = JBase.ColorGreen;
        }
    }

    onLoaded: {
        __first.value = isNew ? "" : String(object.view("body"));
        __second.value = __first.value;
        check();
    }

    Text { text: qsTr("Enter password"); font.pixelSize: 12; color: JBase.ColorCaption }
    InputPassword { id: __first; objectName: "password"; width: 300; onChanged: passwordEditor.check() }
    Text { text: qsTr("Repit password"); font.pixelSize: 12; color: JBase.ColorCaption }
    InputPassword { id: __second; objectName: "retry"; width: 300; onChanged: passwordEditor.check() }
    Text { objectName: "state"; text: qsTr(passwordEditor.stateText); font.pixelSize: 12; color: passwordEditor.stateColor }
}
