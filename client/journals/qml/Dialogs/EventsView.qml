import QtQuick 2.12
import QtQuick.Controls 1.4
import QtGraphicalEffects 1.0
import Tessarin.Models 1.0
import Tessarin.Video 1.0
import "../Scripts/Base.js" as JBase
import "../Scripts/JournalTypes.js" as JTypes
import "Common" as Common
import "Controls" as Controls

// The access events journal: the filter column on the left, the journal's
// table on the right, and the archive video of an event's camera in a small
// pop-up over the table.
Common.EventsJournal {
    id: editView

    property var doorsModel: null
    property var devicesModel: null
    property var advancedPersonsModel: null
    property var districtsModel: null
    property var postsModel: null
    readonly property alias table: __table
    readonly property alias player: __player
    readonly property alias videoPopup: __videoPopup

    function __fill(model, items) {
        for (var i = 0; i < items.length; ++i)
            model.append(items[i]);
    }

    function choiceValues() {
        return {
            types: __editType.values,
            directions: __editDirection.values,
            channels: __editDoors.visible ? __editDoors.values : {},
            devices: __editDevices.visible ? __editDevices.values : {},
            persons: __editPersons.visible ? __editPersons.values : {},
            posts: __editPosts.visible ? __editPosts.values : {},
            districts: __editDistricts.visible ? __editDistricts.values : {},
            categories: __editCategory.values
        };
    }

    function showCamera(row, field) {
        var channel = Number(eventsModel.value(row, field));
        if (!channel)
            return;
        var period = eventsModel.value(row, "period");
        var moment = period instanceof Date ? period : new Date(String(period).replace(" ", "T"));
        if (isNaN(moment.getTime()))
            return;
        // Archive mode first: switching a live player to the archive starts
        // it at today's midnight, which would replace the event's interval.
        __player.switchArchiveMode();
        __player.channel = channel;
        __player.server = eventsModel.server(row);
        __player.from = new Date(moment.getTime() - 10000);
        __player.to = new Date(moment.getTime() + 10000);
        __player.nPlay();
        __videoPopup.x = 50;
        __videoPopup.y = 80;
        __videoPopup.width = 400;
        __videoPopup.height = 300;
        __videoPopup.visible = true;
    }

    function hideCamera() {
        __player.nStop();
        __videoPopup.visible = false;
        __videoPopup.x = 0;
        __videoPopup.y = 0;
        __videoPopup.width = 0;
        __videoPopup.height = 0;
    }

    Component.onCompleted: {
        eventsModel = model;
        __fill(__typesModel, JTypes.accessTypes());
        __fill(__directionsModel, JTypes.directions());
        __fill(__categoriesModel, JTypes.categories());
        var devices = provider.isAvailableAny("SkudDevices");
        if (devices) {
            doorsModel = provider.sectionModelCached("SkudChannels", 0, {});
            devicesModel = provider.sectionModelCached("SkudDevices", 0, {});
        }
        __editDoors.visible = devices;
        __editDevices.visible = devices;
        var persons = provider.isAvailableAny("Persons");
        if (persons)
            advancedPersonsModel = provider.advancedTreeModel("Persons");
        __editPersons.visible = persons;
        var districts = provider.isAvailableAny("Districts");
        if (districts)
            districtsModel = provider.sectionModelCached("Districts", 0, {});
        __editDistricts.visible = districts;
        var posts = provider.isAvailableAny("Posts");
        if (posts)
            postsModel = provider.sectionModelCached("Posts", 0, {});
        __editPosts.visible = posts;
    }

    ListModel { id: __typesModel }
    ListModel { id: __directionsModel }
    ListModel { id: __categoriesModel }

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
        id: __editDirection
        objectName: "editDirection"
        width: parent.width
        multyFilter: true
        label: qsTr("Direction")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/White/Filter.svg"
        placeholder: qsTr("All")
        listModel: __directionsModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }
    Controls.ComboBoxAdvanced {
        id: __editDoors
        objectName: "editDoors"
        width: parent.width
        multyFilter: true
        type: Controls.ComboBox.ListTypes.Tree
        label: qsTr("Door")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/Sections/SkudChannels.svg"
        placeholder: qsTr("Empty")
        treeModel: editView.doorsModel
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
    Controls.ComboBoxAdvanced {
        id: __editDistricts
        objectName: "editDistricts"
        width: parent.width
        multyFilter: true
        type: Controls.ComboBox.ListTypes.Tree
        label: qsTr("District")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/Sections/Districts.svg"
        placeholder: qsTr("Empty")
        treeModel: editView.districtsModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }
    Controls.ComboBoxAdvanced {
        id: __editPosts
        objectName: "editPosts"
        width: parent.width
        multyFilter: true
        type: Controls.ComboBox.ListTypes.Tree
        label: qsTr("Post")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/Sections/Posts.svg"
        placeholder: qsTr("Empty")
        treeModel: editView.postsModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }
    Controls.ComboBoxAdvanced {
        id: __editCategory
        objectName: "editCategory"
        width: parent.width
        multyFilter: true
        label: qsTr("Category")
        labelWidth: editView.filters.labelWidth
        icon: "../../Images/Icons/White/Filter.svg"
        placeholder: qsTr("All")
        listModel: __categoriesModel
        onChanged: editView.updateFilter()
        onChipRemoved: editView.updateFilter()
    }

    tableSide: [
        Common.JournalTable {
            id: __table
            objectName: "table"
            anchors.fill: parent
            journal: editView.eventsModel
            subtitles: ({ 3: qsTr("Date"), 4: qsTr("Name"), 5: qsTr("District"), 7: qsTr("Device") })
            centredColumns: [1, 2, 3]

            TableViewColumn { title: "Id"; role: "id"; width: 100; visible: false; movable: false }
            TableViewColumn {
                title: ">"; role: "entry_camera"; width: 35; movable: false
                delegate: EventsCameraDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    field: "entry_camera"
                    onClicked: editView.showCamera(styleData.row, "entry_camera")
                }
            }
            TableViewColumn {
                title: "<"; role: "exit_camera"; width: 35; movable: false
                delegate: EventsCameraDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    field: "exit_camera"
                    onClicked: editView.showCamera(styleData.row, "exit_camera")
                }
            }
            TableViewColumn {
                title: qsTr("Period"); role: "period"; width: 75
                delegate: EventsDoubleStringDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    first: "time"; second: "date"
                }
            }
            TableViewColumn {
                title: qsTr("Person"); role: "person"; width: 200
                delegate: EventsPersonDelegate { row: styleData.row; selected: styleData.selected; model: editView.eventsModel }
            }
            TableViewColumn {
                title: qsTr("Post"); role: "post"; width: 200
                delegate: EventsDoubleStringDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    first: "post"; second: "district"
                }
            }
            TableViewColumn {
                title: qsTr("Direction"); role: "direction"; width: 100
                delegate: EventsIconedDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    field: "direction"
                }
            }
            TableViewColumn {
                title: qsTr("Door"); role: "channel"; width: 200
                delegate: EventsDoubleStringDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    first: "channel"; second: "device"
                }
            }
            TableViewColumn {
                title: qsTr("Type"); role: "type"; width: 200
                delegate: EventsIconedDelegate {
                    row: styleData.row; selected: styleData.selected; model: editView.eventsModel
                    field: "type"
                }
            }
            TableViewColumn {
                title: qsTr("Info"); role: "body"; width: 125
                delegate: EventsInfoDelegate { row: styleData.row; selected: styleData.selected; model: editView.eventsModel }
            }
        },

        // While the video is shown a click anywhere on the table closes it.
        MouseArea {
            objectName: "videoShade"
            anchors.fill: parent
            visible: __videoPopup.visible
            onClicked: editView.hideCamera()
        },

        Item {
            id: __videoPopup
            objectName: "videoPopup"
            visible: false
            width: 0
            height: 0

            DropShadow {
                anchors.fill: __videoPanel
                source: __videoPanel
                radius: 12
                samples: 25
                color: "#40000000"
            }
            Rectangle {
                id: __videoPanel
                anchors.fill: parent
                radius: 6
                color: JBase.ColorWhite
                VideoPlayer {
                    id: __player
                    objectName: "player"
                    anchors.fill: parent
                    anchors.margins: 7
                    mute: false
                    controlPanel.positionEnable: false
                    controlPanel.calendarEnable: false
                }
            }
            Rectangle {
                objectName: "videoClose"
                width: 25
                height: 25
                radius: 12.5
                x: parent.width - width / 2 - 4
                y: -height / 2 + 4
                color: JBase.ColorWhite
                border.color: JBase.ColorBorder
                Common.Icon {
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    source: "../../Images/Icons/Grey/delete.svg"
                    color: JBase.ColorDisable
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: editView.hideCamera()
                }
            }
        }
    ]
}
