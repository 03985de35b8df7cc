import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Passes.js" as JPasses
import "." as Kit

// The editor of one pass template cell: name, route, type, length and for a
// period the daily start and end. Saving needs a name, a route and a length
// and inserts the cell on the pass's server, also over a filled cell; the
// delete button removes the cell.
Rectangle {
    id: templateEditor

    property int cell: 1
    property string name: ""
    property string settings: ""
    property var list: null
    property int server: 0
    property var routes: null
    property int type: JPasses.TypeLength
    readonly property alias nameEdit: __name
    readonly property alias routBox: __rout
    readonly property alias lengthEdit: __length
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end

    signal closed()

    width: 360
    height: 330
    radius: 6
    color: JBase.ColorWhite
    border.color: JBase.ColorBorder

    function load() {
        var value = JPasses.settings(settings);
        __name.value = name;
        type = value && value.type === JPasses.TypePeriod ? JPasses.TypePeriod : JPasses.TypeLength;
        __rout.value = value ? (parseInt(value.rout, 10) || 0) : 0;
        __rout.view = value && value.rout_name ? String(value.rout_name) : "";
        __length.value = value && value.length ? String(value.length) : "";
        __start.value = value && type === JPasses.TypePeriod ? String(value.start) : "08:00";
        __end.value = value && type === JPasses.TypePeriod ? String(value.end) : "20:00";
    }

    onSettingsChanged: load()
    onNameChanged: load()
    Component.onCompleted: load()

    function normalize(edit) {
        edit.updateValue(JPasses.normalizedTime(edit.value));
    }

    function settingsObject() {
        var period = type === JPasses.TypePeriod;
        return { "type": type, "rout": __rout.value, "rout_name": __rout.view,
                 "length": parseInt(__length.value, 10) || 0,
                 "start": period ? JPasses.normalizedTime(__start.value) : "00:00",
                 "end": period ? JPasses.normalizedTime(__end.value) : "00:00" };
    }

    function save() {
        if (!list || __name.value.trim().length === 0 || __rout.value === 0 || !(parseInt(__length.value, 10) > 0))
            return false;
        list.insertRecord({ ":id": cell, ":name": __name.value.trim(), ":settings": JSON.stringify(settingsObject()) },
                          server);
        closed();
        return true;
    }

    function remove() {
        if (list)
            list.deleteRecord({ ":id": cell }, server);
        closed();
    }

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
        Kit.TextEdit { id: __name; objectName: "templateNameEdit"; width: parent.width; label: qsTr("Name"); labelWidth: 90 }
        ComboBox {
            id: __rout
            objectName: "templateRout"
            width: parent.width
            label: qsTr("Rout")
            labelWidth: 90
            type: ComboBox.ListTypes.Tree
            treeModel: templateEditor.routes
        }
        Row {
            spacing: 6
            Text { width: 90; height: 28; verticalAlignment: Text.AlignVCenter; text: qsTr("Type"); font.pixelSize: 12; color: JBase.ColorCaption }
            Repeater {
                model: [{ "code": 1, "text": QT_TR_NOOP("Length") }, { "code": 2, "text": QT_TR_NOOP("Period") }]
                ButtonSimple {
                    objectName: "templateType" + modelData.code
                    width: 110
                    height: 28
                    radius: 4
                    buttonText: qsTr(modelData.text)
                    borderColor: JBase.ColorBorder
                    buttonColor: templateEditor.type === modelData.code ? JBase.ColorActive : JBase.ColorWhite
                    onClicked: templateEditor.type = modelData.code
                }
            }
        }
        Kit.TextEdit {
            id: __length
            objectName: "templateLength"
            width: parent.width
            label: (templateEditor.type === JPasses.TypePeriod ? qsTr("Days") : qsTr("Minutes")) + ":"
            labelWidth: 90
            validator: IntValidator { bottom: 0; top: 100000 }
        }
        Kit.TextEdit {
            id: __start
            objectName: "templateStart"
            visible: templateEditor.type === JPasses.TypePeriod
            width: parent.width
            label: qsTr("Start:")
            labelWidth: 90
            mask: "00:00"
            onFocusChanged: if (!focus) templateEditor.normalize(__start)
        }
        Kit.TextEdit {
            id: __end
            objectName: "templateEnd"
            visible: templateEditor.type === JPasses.TypePeriod
            width: parent.width
            label: qsTr("End:")
            labelWidth: 90
            mask: "00:00"
            onFocusChanged: if (!focus) templateEditor.normalize(__end)
        }
    }
    Row {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        spacing: 10
        SlideButton {
            objectName: "templateDelete"
            width: 110
            height: 34
            Component.onCompleted: setEnable(templateEditor.settings.length > 0 || templateEditor.name.length > 0)
            onClicked: templateEditor.remove()
        }
        MainButton {
            objectName: "templateSave"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            onClicked: templateEditor.save()
        }
    }
}
