import QtQuick 2.12
import QtQuick.Controls 1.4
import Tessarin.Models 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/JournalTypes.js" as JTypes
import "Common" as Common
import "Controls" as Controls

// The operator activity journal: the filter column on the left, the
// journal's table on the right; a double click opens the record's panel.
Rectangle {
    id: editView

    property ActivityModel activityModel: null
    property var usersModel: null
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
        if (!activityModel || __filters.editStart.isNull())
            return;
        var built = activityModel.buildFilter(__filters.editStart.value, __filters.editEnd.value,
            __filters.searchText(), { types: __editType.values, users: __editUsers.values });
        if (built.value)
            activityModel.setFilter(built.value, built.eventsFilter);
    }

    // The record panel of a row; a row not loaded yet opens nothing.
    function openRecord(row) {
        var values = activityModel ? activityModel.values(row) : ({});
        if (Object.keys(values).length === 0)
            return false;
        provider.openItemDialog("Items/Activity.qml", "", qsTr("Activity record"), 0, 0, values);
        return true;
    }

    Component.onCompleted: {
        activityModel = model;
        var types = JTypes.activityOperations();
        for (var i = 0; i < types.length; ++i)
            __typesModel.append(types[i]);
        usersModel = provider.sectionModelCached("Users", 0, {});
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
                id: __editUsers
                objectName: "editUsers"
                width: parent.width
                multyFilter: true
                type: Controls.ComboBox.ListTypes.Tree
                label: qsTr("User")
                labelWidth: __filters.labelWidth
                icon: "../../Images/Icons/White/Users.svg"
                placeholder: qsTr("Empty")
                treeModel: editView.usersModel
                onChanged: editView.updateFilter()
                onChipRemoved: editView.updateFilter()
            }
        }

        Common.JournalTable {
            id: __table
            objectName: "table"
            journal: editView.activityModel
            onDoubleClicked: editView.openRecord(row)

            TableViewColumn { title: "Id"; role: "id"; width: 100; visible: false; movable: false }
            TableViewColumn {
                title: qsTr("Period"); role: "period"; width: 120
                delegate: ActivityPeriodDelegate { row: styleData.row; selected: styleData.selected; model: editView.activityModel }
            }
            TableViewColumn {
                title: qsTr("User"); role: "user"; width: 150
                delegate: ActivityLabeleDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.activityModel; field: "user"
                }
            }
            TableViewColumn {
                title: qsTr("Operation"); role: "operation"; width: 150
                delegate: ActivityOperationDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.activityModel; field: "operation"
                }
            }
            TableViewColumn {
                title: qsTr("Section"); role: "section"; width: 150
                delegate: ActivityLabeleDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.activityModel; field: "section"
                }
            }
            TableViewColumn {
                title: qsTr("Object"); role: "object"; width: 300
                delegate: ActivityLabeleDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.activityModel; field: "object"
                }
            }
        }
    }

    Common.Popup {
        id: __popup
    }
}
