import QtQuick 2.12
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../Common"
import "../Controls"

// The editor of a recording schedule: its name and, once the record exists,
// its week of recording intervals with the mode of new intervals, the edit
// popup of an interval and the copy popup of a day. Nothing reaches the
// server before "SAVE ITEM": a new record is inserted with an empty week.
Item {
    id: page

    property var object: null
    property var params: ({})
    property int objectServer: 0
    property int objectId: 0
    property string objectSettings: "{}"
    readonly property alias week: __week
    readonly property alias nameField: __name
    readonly property alias modeSelector: __modeSelector
    readonly property alias popup: __popup
    readonly property alias characteristics: __characteristics
    readonly property alias deleteButton: __delete

    function __editView() {
        return typeof editView !== "undefined" ? editView : null;
    }

    function setObject(value) {
        object = value;
        onObjectUpdated();
    }

    function onObjectUpdated() {
        if (!object)
            return;
        var wasEmpty = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = JBase.paramView(object, "name");
        var settings = JBase.paramView(object, "settings");
        objectSettings = settings && settings.length > 0 ? settings : "{}";
        __name.setValue(objectName);
        __week.fromJson(objectSettings);
        __save.activate();
        __delete.enabled = objectId > 0;
        if (wasEmpty && objectId > 0 && __editView())
            __editView().loadComplite("VideoServerSchedules", objectId);
    }

    function save() {
        var view = __editView();
        if (view && !view.checkItems()) {
            provider.dataProvider().showMessage(2, qsTr("Schedule`s save error..."),
                                                qsTr("Not all required fields are filled in"));
            return;
        }
        if (!object)
            return;
        var fields = { ":name": __name.value.trim() };
        if (objectId === 0) {
            fields[":settings"] = "{}";
            object.insertRecord(fields);
        } else {
            fields[":settings"] = __week.toJson();
            object.updateRecord(fields);
        }
    }

    function remove() {
        if (object && objectId > 0)
            object.deleteRecord();
    }

    // Empties the popup and creates `component` in it with `properties`.
    function __openPopup(component, properties, x, y, width, height) {
        JBase.deleteComponents(__popup.container, "");
        properties.popup = __popup;
        var content = component.createObject(__popup.container, properties);
        content.objectName = "popupComponent";
        content.x = (width - content.width) / 2;
        __popup.container.x = x;
        __popup.container.y = y;
        __popup.container.width = width;
        __popup.container.radius = 10;
        __popup.appearanceValue = height;
        __popup.show();
        return content;
    }

    function copyDayPopup(item) {
        var corner = item.mapToItem(__popupLayer, item.width + 30, -20);
        return __openPopup(__copyComponent, { "item": item, "week": __week }, corner.x, corner.y, 210, 285);
    }

    function editDayPopup(dx, dy, interval) {
        var point = __week.mapToItem(__popupLayer, dx, dy);
        return __openPopup(__editComponent, { "item": interval, "start": interval.fromInt(),
                                              "end": interval.toInt(), "mode": interval.modeNumber() },
                           Math.max(0, point.x - 216), point.y + 15, 432, 115);
    }

    Connections {
        target: page.object
        ignoreUnknownSignals: true
        function onUpdated() { page.onObjectUpdated(); }
    }

    // The section page releases the record object when it shows another one.
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { page.object = null; }
    }

    Component { id: __editComponent; ScheduleEditPopup {} }
    Component { id: __copyComponent; ScheduleCopyPopup {} }

    Flickable {
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: __column.height
        clip: true

        Column {
            id: __column
            width: parent.width
            spacing: 12

            CaptionEdit {
                id: __name
                objectName: "scheduleName"
                width: Math.min(parent.width, 500)
                placeholder: qsTr("Schedule name")
                controller.notNull: true
                controller.bypassPosition: 1
            }

            Row {
                spacing: 12
                MainButton {
                    id: __save
                    objectName: "saveItem"
                    width: 140
                    height: 30
                    marker: qsTr("SAVE ITEM")
                    markerSize: 12
                    onClicked: page.save()
                }
                Button {
                    id: __delete
                    objectName: "deleteItem"
                    width: 30
                    height: 30
                    enabled: false
                    opacity: enabled ? 1 : 0.4
                    buttonImage: "../../Images/Icons/Controls/delete.svg"
                    imageColor: JBase.ColorDescription
                    onClicked: page.remove()
                }
            }

            Group {
                id: __characteristics
                width: parent.width
                visible: page.objectServer > 0 && page.objectId > 0
                header.icon: "../../Images/Icons/Grey/characteristics.svg"
                header.text: qsTr("Characteristics")
                // Room for the day names, which stand above their rows.
                spacing: 20

                WriteModeSelector {
                    id: __modeSelector
                    value: 1
                    onChanged: __week.setMode(value)
                }

                VideoSchedule {
                    id: __week
                    objectName: "week"
                    width: parent.width
                    mondayButton: __copyButton.createObject(null, { "row": __week.monday })
                    tuesdayButton: __copyButton.createObject(null, { "row": __week.tuesday })
                    wednesdayButton: __copyButton.createObject(null, { "row": __week.wednesday })
                    thursdayButton: __copyButton.createObject(null, { "row": __week.thursday })
                    fridayButton: __copyButton.createObject(null, { "row": __week.friday })
                    saturdayButton: __copyButton.createObject(null, { "row": __week.saturday })
                    sundayButton: __copyButton.createObject(null, { "row": __week.sunday })
                    onNeedEdit: {
                        page.editDayPopup(dx, dy, interval);
                    }
                }
            }
        }
    }

    Component {
        id: __copyButton
        Button {
            property var row: null
            objectName: "copyButton"
            buttonImage: "../../Images/Icons/White/copy.svg"
            iconSize: 16
            imageColor: JBase.ColorDescription
            onClicked: page.copyDayPopup(row)
        }
    }

    // The popups open in a layer of their own over the whole section page,
    // beside its popup (which shows only what it holds itself).
    Item {
        id: __popupLayer
        parent: page.__editView() ? page.__editView() : page
        anchors.fill: parent
        z: 10
        Popup { id: __popup }
    }
}
