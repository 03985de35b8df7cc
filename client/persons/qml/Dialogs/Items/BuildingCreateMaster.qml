import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../Controls"

// A building with its entrances and flats made in one server operation: the
// address and, for each entrance, its number, flat count and first flat.
// After the server answers the page is ready for the next building.
Item {
    id: buildingMaster

    property int objectServer: typeof server === "number" ? server : 0
    property int nextUid: 1
    property var executor: null
    readonly property alias entrances: __entrances
    readonly property alias address: __address
    readonly property alias loader: __loader

    width: 700
    height: 600

    function reset() {
        __entrances.clear();
        __entrances.append({ uid: nextUid++, number: 1, count: 1, from: 1 });
        __address.setValue("");
    }

    // The next entrance follows the last one: its number one on, its first
    // flat after the last entrance's flats.
    function appendEntrance() {
        var number = 1;
        var from = 1;
        if (__entrances.count > 0) {
            var last = __entrances.get(__entrances.count - 1);
            number = last.number + 1;
            from = last.from + last.count;
        }
        __entrances.append({ uid: nextUid++, number: number, count: 1, from: from });
    }

    function entranceList() {
        var list = [];
        for (var i = 0; i < __entrances.count; ++i) {
            var entry = __entrances.get(i);
            list.push({ "uid": entry.uid, "number": entry.number, "count": entry.count, "from": entry.from });
        }
        return list;
    }

    function execute() {
        if (__address.value.trim().length === 0 || __entrances.count === 0) {
            __address.controller.setError(true);
            provider.dataProvider().showMessage(2, qsTr("Create building error"), qsTr("Not all required data are filled in"));
            return;
        }
        __loader.visible = true;
        executor.execute("appendBuilding(params)", { "address": __address.value.trim(), "entrances": entranceList() },
                         objectServer);
    }

    Component.onCompleted: {
        executor = provider.createExecutor();
        executor.acceptEmpty = true;
        reset();
    }
    Component.onDestruction: JBase.deleteObject(executor)

    Connections {
        target: buildingMaster.executor
        ignoreUnknownSignals: true
        function onExecuted(result) {
            __loader.visible = false;
            buildingMaster.reset();
        }
    }

    ListModel { id: __entrances }

    Column {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 10
        CaptionEdit {
            id: __address
            objectName: "address"
            width: Math.min(parent.width, 500)
            placeholder: qsTr("inter building address")
        }
        Repeater {
            model: __entrances
            Row {
                objectName: "entrance"
                spacing: 10
                NumberEdit { width: 150; label: qsTr("Entrance number"); labelWidth: 70; value: model.number; onChanged: __entrances.setProperty(index, "number", value) }
                NumberEdit { width: 150; label: qsTr("Flats count"); labelWidth: 70; value: model.count; onChanged: __entrances.setProperty(index, "count", value) }
                NumberEdit { width: 150; label: qsTr("From number"); labelWidth: 70; value: model.from; onChanged: __entrances.setProperty(index, "from", value) }
                ButtonSimple { objectName: "remove"; width: 90; height: 26; buttonText: qsTr("Remove"); borderColor: JBase.ColorBorder; onClicked: __entrances.remove(index) }
            }
        }
        ButtonSimple {
            objectName: "appendEntrance"
            width: 160; height: 28
            buttonText: qsTr("Append entrance")
            borderColor: JBase.ColorBorder
            onClicked: buildingMaster.appendEntrance()
        }
        MainButton { objectName: "execute"; marker: QT_TR_NOOP("EXECUTE"); timerEnable: false; onClicked: buildingMaster.execute() }
    }

    Rectangle {
        id: __loader
        objectName: "loader"
        anchors.fill: parent
        visible: false
        color: "#80FFFFFF"
        MouseArea { anchors.fill: parent }
        Text { anchors.centerIn: parent; text: qsTr("Wait..."); font.pixelSize: 16; color: JBase.ColorImportant }
    }
}
