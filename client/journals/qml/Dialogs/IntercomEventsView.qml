import QtQuick 2.12
import QtQuick.Controls 1.4
import Tessarin.Models 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/JournalTypes.js" as JTypes
import "Common" as Common
import "Controls" as Controls

// The intercom events journal: the filter column on the left, the journal's
// table on the right.
Rectangle {
    id: editView

    property IntercomEventsModel eventsModel: null
    property var devicesModel: null
    property var advancedPersonsModel: null
    property var bypassItems: ({})
    readonly property alias popup: __popup
    readonly property alias table: __table
    readonly property alias filters: __filters
    readonly property alias input: __filters.input
    readonly property alias editStart: __filters.editStart
    readonly property alias editEnd: __filters.editEnd

    width: 1100
    height: 600
    color: JBase.ColorBackgroundLite

    function updateFilter() {
        if (!eventsModel || __filters.editStart.isNull())
            return;
        var built = eventsModel.buildFilter(__filters.editStart.value, __filters.editEnd.value, __filters.searchText(),
            { types: __editType.values, devices: __editDevices.values, persons: __editPersons.values });
        if (built.value)
            eventsModel.setFilter(built.value, built.eventsFilter);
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

    SplitView {
        anchors.fill: parent
        orientation: Qt.Horizontal
        handleDelegate: Rectangle {
            width: 1
            color: styleData.hovered ? "#1c000000" : JBase.ColorBorder
        }

        Common.JournalFilters {
            id: __filters
            objectName: "filters"
            width: Math.max(250, editView.width * 0.2)
            onApply: editView.updateFilter()

            Controls.ComboBoxAdvanced {
                id: __editType
                objectName: "editType"
                width: parent.width
                multyFilter: true
                label: qsTr("Type")
                labelWidth: __filters.labelWidth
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
                labelWidth: __filters.labelWidth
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
                labelWidth: __filters.labelWidth
                icon: "../../Images/Icons/Sections/Persons.svg"
                placeholder: qsTr("Empty")
                treeModel: editView.advancedPersonsModel
                onChanged: editView.updateFilter()
                onChipRemoved: editView.updateFilter()
            }
        }

        Common.JournalTable {
            id: __table
            objectName: "table"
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

    Common.Popup {
        id: __popup
    }
}
