import QtQuick 2.12
import QtQuick.Controls 1.4
import Tessarin.Models 1.0
import "../Scripts/JournalTypes.js" as JTypes
import "Common" as Common
import "Controls" as Controls

// The intercom events journal: the filter column on the left, the journal's
// table on the right.
Common.EventsJournal {
    id: editView

    property var devicesModel: null
    property var advancedPersonsModel: null
    readonly property alias table: __table

    function choiceValues() {
        return { types: __editType.values, devices: __editDevices.values, persons: __editPersons.values };
    }

    Component.onCompleted: {
        eventsModel = model;
        var types = JTypes.intercomTypes();
        for (var i = 0; i < types.length; ++i)
            __typesModel.append(types[i]);
        devicesModel = provider.sectionModelCached("IntercomDevices", 0, {});
        advancedPersonsModel = provider.advancedTreeModel("Persons");
    }

    ListModel { id: __typesModel }

    Controls.ComboBoxAdvanced {
        id: __editType
        objectName: "editType"
        width: parent.width
        multyFilter: true
        label: qsTr("Type")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/White/Filter.svg"
        placeholder: qsTr("All")
        listModel: __typesModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }
    Controls.ComboBoxAdvanced {
        id: __editDevices
        objectName: "editDevices"
        width: parent.width
        multyFilter: true
        type: Controls.ComboBox.ListTypes.Tree
        label: qsTr("Device")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/Sections/Controllers.svg"
        placeholder: qsTr("Empty")
        treeModel: editView.devicesModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }
    Controls.PersonsComboBoxAdvanced {
        id: __editPersons
        objectName: "editPersons"
        width: parent.width
        multyFilter: true
        label: qsTr("Person")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/Sections/Persons.svg"
        placeholder: qsTr("Empty")
        treeModel: editView.advancedPersonsModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }

    tableSide: Common.JournalTable {
        id: __table
        objectName: "table"
        anchors.fill: parent
        journal: editView.eventsModel
        subtitles: ({ 4: qsTr("Host"), 5: qsTr("Host") })

        TableViewColumn { title: "Id"; role: "id"; width: 100; visible: false; movable: false }
        TableViewColumn {
            title: qsTr("Period"); role: "period"; width: 120
            delegate: IntercomEventDoubleStringDelegate {
                row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                first: "time"; second: "date"
            }
        }
        TableViewColumn {
            title: qsTr("Type"); role: "type"; width: 200
            delegate: IntercomEventIconedDelegate {
                row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                field: "type"
            }
        }
        TableViewColumn {
            title: qsTr("Abonent"); role: "abonent"; width: 220
            delegate: IntercomEventAbonentDelegate { row: styleData.row; selected: styleData.selected; model: editView.eventsModel }
        }
        TableViewColumn {
            title: qsTr("Abonent number"); role: "abonent"; width: 150
            delegate: IntercomEventDoubleStringDelegate {
                row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                first: "abonent_number"; second: "abonent_host"
            }
        }
        TableViewColumn {
            title: qsTr("Device"); role: "device"; width: 220
            delegate: IntercomEventDoubleStringDelegate {
                row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                first: "device"; second: "device_host"
            }
        }
        TableViewColumn {
            title: qsTr("Info"); role: "info"; width: 220
            delegate: IntercomEventInfoDelegate { row: styleData.row; selected: styleData.selected; model: editView.eventsModel }
        }
    }
}
