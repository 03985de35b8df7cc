import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The record editor of a fingerprint: templates taken from a reader through
// the provider's reader functions, joined by "|" as the body.
AuthenticatorRecord {
    id: fingerEditor

    property var readers: ({})
    property int reader: -1
    property var templates: []
    property string message: ""
    readonly property alias input: __input

    kind: 3
    saveEnable: templates.length > 0

    function body() {
        return templates.join("|");
    }

    function loadReaders() {
        readers = provider.fp_getReaders();
        var ids = Object.keys(readers);
        reader = ids.length > 0 ? Number(ids[0]) : -1;
        message = ids.length > 0 ? "" : QT_TR_NOOP("Readers not connected");
    }

    function start() {
        if (reader < 0)
            return;
        if (!provider.fp_initReader(reader)) {
            message = QT_TR_NOOP("Error int reader");
            return;
        }
        message = "";
        __poll.start();
    }

    function poll() {
        var text = provider.fp_getMessage(reader);
        if (text.length > 0)
            message = text;
        if (provider.fp_isSuccess(reader)) {
            __poll.stop();
            var value = provider.fp_getTemplate(reader);
            if (value.length > 0)
                templates = templates.concat([value]);
            message = QT_TR_NOOP("Get finger print template success!");
        } else if (provider.fp_isError(reader)) {
            __poll.stop();
            message = QT_TR_NOOP("Error create fingerprint template");
        }
    }

    onLoaded: {
        var value = isNew ? "" : String(object.view("body"));
        templates = value.length > 0 ? value.split("|") : [];
        loadReaders();
    }

    Component.onDestruction: {
        __poll.stop();
        if (reader >= 0)
            provider.fp_closeReader(reader);
    }

    Timer { id: __poll; interval: 500; repeat: true; onTriggered: fingerEditor.poll() }

    Text {
        objectName: "readers"
        text: Object.keys(fingerEditor.readers).length > 0 ? String(fingerEditor.readers[fingerEditor.reader])
                                                         : qsTr("Readers not connected")
        font.pixelSize: 12
        color: JBase.ColorCaption
    }
    ButtonSimple {
        objectName: "get"
        width: 120
        height: 28
        buttonText: qsTr("Get...")
        borderColor: JBase.ColorBorder
        onClicked: fingerEditor.start()
    }
    InputFingerPrint {
        id: __input
        value: fingerEditor.templates.join("|")
        message: qsTr(fingerEditor.message)
    }
}
