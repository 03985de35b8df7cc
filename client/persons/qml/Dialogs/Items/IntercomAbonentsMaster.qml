import QtQuick 2.12
import QtQuick.Controls 1.4
import "../../Scripts/Base.js" as JBase
import "../Controls"

// The bulk abonent account master of the persons page: for the buildings
// switched on, the server appends, fills or clears the accounts of the
// buildings, entrances, flats and persons whose switches are on their first
// position.
Item {
    id: master

    property int objectServer: typeof server === "number" ? server : 0
    property var districtsList: null
    // 1 "Append", 2 "Fill", 3 "Clear".
    property int operation: 1
    // The buildings switched on, by district id.
    property var chosen: ({})
    property var buildings: []
    readonly property bool executing: __loader.running
    readonly property string firstPosition: operation === 2 ? qsTr("Create") : operation === 3 ? qsTr("Remove")
                                                                                              : qsTr("Append")
    // The first position of each switch (true) or "Skip" (false).
    property var parts: ({ "buildings": false, "entrances": false, "flats": true, "persons": true })

    width: 600
    height: 520

    function __readBuildings() {
        var found = [];
        if (districtsList) {
            for (var row = 0; row < districtsList.rowCount(); ++row) {
                if (Number(districtsList.value(row, "type")) === 5)
                    found.push({ "id": districtsList.id(row), "name": districtsList.view(row, "name") });
            }
        }
        buildings = found;
    }

    function setChosen(id, on) {
        var next = {};
        for (var key in chosen)
            next[key] = chosen[key];
        if (on)
            next[id] = true;
        else
            delete next[id];
        chosen = next;
    }

    function setPart(name, first) {
        var next = {};
        for (var key in parts)
            next[key] = parts[key];
        next[name] = first;
        parts = next;
    }

    function params() {
        var districts = [];
        for (var i = 0; i < buildings.length; ++i) {
            if (chosen[buildings[i].id])
                districts.push(buildings[i].id);
        }
        return { "mode": operation, "buildings": parts.buildings, "entrances": parts.entrances,
                 "flats": parts.flats, "persons": parts.persons, "districts": districts };
    }

    function execute() {
        if (!districtsList)
            return;
        __loader.running = true;
        districtsList.execute("manageAbonentsAccounts(params)", params(), objectServer);
    }

    Component.onCompleted: {
        if (typeof provider !== "undefined" && provider)
            districtsList = provider.createList("Districts", objectServer, {});
    }
    Component.onDestruction: {
        if (districtsList)
            districtsList.deleteThis();
    }

    Connections {
        target: master.districtsList
        ignoreUnknownSignals: true
        function onDataLoaded() { master.__readBuildings(); }
        function onExecuted(result) { __loader.running = false; }
    }

    Column {
        x: 20
        y: 20
        width: parent.width - 40
        spacing: 10

        Row {
            spacing: 8
            Text { text: qsTr("Operation"); width: 120; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
            Repeater {
                model: [ { "value": 1, "text": qsTr("Append") }, { "value": 2, "text": qsTr("Fill") },
                    { "value": 3, "text": qsTr("Clear") } ]
                ButtonSimple {
                    objectName: "operation" + modelData.value
                    width: 100; height: 26; buttonText: modelData.text
                    borderColor: master.operation === modelData.value ? JBase.ColorImportant : JBase.ColorBorder
                    onClicked: master.operation = modelData.value
                }
            }
        }

        Repeater {
            model: [ { "name": "buildings", "text": qsTr("Buildings") }, { "name": "entrances", "text": qsTr("Entrances") },
                { "name": "flats", "text": qsTr("Flats") }, { "name": "persons", "text": qsTr("Persons") } ]
            Row {
                spacing: 8
                Text { text: modelData.text; width: 120; font.pixelSize: 13; color: JBase.ColorCaption; anchors.verticalCenter: parent.verticalCenter }
                ButtonSimple {
                    objectName: modelData.name + "First"
                    width: 100; height: 26; buttonText: master.firstPosition
                    borderColor: master.parts[modelData.name] ? JBase.ColorImportant : JBase.ColorBorder
                    onClicked: master.setPart(modelData.name, true)
                }
                ButtonSimple {
                    objectName: modelData.name + "Skip"
                    width: 100; height: 26; buttonText: qsTr("Skip")
                    borderColor: master.parts[modelData.name] ? JBase.ColorBorder : JBase.ColorImportant
                    onClicked: master.setPart(modelData.name, false)
                }
            }
        }

        Text { text: qsTr("Buildings"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        ScrollView {
            width: parent.width
            height: 200
            Column {
                spacing: 4
                Repeater {
                    model: master.buildings
                    Row {
                        spacing: 8
                        CheckSlider {
                            objectName: "building" + modelData.id
                            value: master.chosen[modelData.id] === true
                            onValueChanged: master.setChosen(modelData.id, value)
                        }
                        Text { text: modelData.name; font.pixelSize: 13; color: JBase.ColorImportant; anchors.verticalCenter: parent.verticalCenter }
                    }
                }
            }
        }

        Row {
            spacing: 8
            ButtonSimple {
                objectName: "execute"; width: 120; height: 28; buttonText: qsTr("EXECUTE")
                borderColor: JBase.ColorBorder
                enabled: !master.executing
                onClicked: master.execute()
            }
            BusyIndicator { id: __loader; objectName: "loader"; width: 28; height: 28; running: false; visible: running }
        }
    }
}
