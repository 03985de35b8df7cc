import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The editor of a route: its name and schedule, and for a saved route its
// entry points. Both fields are required.
Item {
    id: routEditor

    property var object: null
    property int routId: 0
    property int routServer: 0
    property var schedules: null
    readonly property alias name: __name
    readonly property alias schedule: __schedule
    readonly property alias points: __points

    function __page() {
        return typeof editView !== "undefined" && editView ? editView : null;
    }

    function setObject(value) {
        object = value;
        __read();
    }

    function __read() {
        if (!object)
            return;
        var isNew = object.id() === 0;
        routId = object.id();
        routServer = object.server();
        if (!schedules && provider && routServer !== 0)
            schedules = provider.treeModelCached("Schedules", routServer);
        __name.text = isNew ? "" : JBase.paramView(object, "name");
        __schedule.value = isNew ? 0 : JBase.paramLink(object, "schedule");
        __schedule.view = isNew ? "" : JBase.paramView(object, "schedule");
        if (!isNew && __points.owner !== routId) {
            __points.owner = routId;
            __points.server = routServer;
            __points.init();
        }
        var page = __page();
        if (page && typeof page.loadComplite === "function" && routId > 0)
            page.loadComplite(object.section(), routId);
    }

    Connections {
        target: routEditor.object
        ignoreUnknownSignals: true
        function onUpdated() { routEditor.__read(); }
        function onDeleted() { __points.close(); }
    }

    function save() {
        if (!object)
            return;
        if (__name.text.trim().length === 0 || __schedule.value === 0) {
            if (provider && provider.dataProvider())
                provider.dataProvider().showMessage(2, qsTr("Rout`s save error"), qsTr("Not all required fields are filled in"));
            return;
        }
        var fields = { ":name": __name.text.trim(), ":schedule": __schedule.value };
        if (object.id() === 0)
            object.insertRecord(fields);
        else
            object.updateRecord(fields);
    }

    function remove() {
        if (!object || object.id() === 0)
            return;
        __points.close();
        object.deleteRecord();
    }

    Component.onDestruction: {
        __points.close();
        JBase.deleteObject(schedules);
    }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        anchors.bottomMargin: 60
        spacing: 12
        Rectangle {
            width: Math.min(parent.width, 500)
            height: 34
            radius: 4
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
            OneLineInput {
                id: __name
                objectName: "routName"
                anchors.fill: parent
                anchors.leftMargin: 8
                font.pixelSize: 16
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: parent.text.length === 0
                    text: qsTr("inter rout name")
                    font.pixelSize: 16
                    color: JBase.ColorDescription
                }
            }
        }
        ComboBox {
            id: __schedule
            objectName: "schedule"
            width: Math.min(parent.width, 500)
            label: qsTr("Schedule")
            labelWidth: 120
            type: ComboBox.ListTypes.Tree
            treeModel: routEditor.schedules
        }
        Text {
            visible: routEditor.routId > 0
            text: qsTr("Entry points")
            font.pixelSize: 14
            font.bold: true
            color: JBase.ColorImportant
        }
        RoutsItems {
            id: __points
            objectName: "routsItems"
            visible: routEditor.routId > 0
            width: parent.width
            height: Math.max(parent.height - 150, 200)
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
            Component.onCompleted: setEnable(routEditor.routId !== 0)
            onClicked: routEditor.remove()
        }
        MainButton {
            objectName: "save"
            marker: QT_TR_NOOP("SAVE ITEM")
            timerEnable: false
            onClicked: routEditor.save()
        }
    }

    onRoutIdChanged: __delete.setEnable(routId !== 0)
}
