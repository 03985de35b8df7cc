import QtQuick 2.12
import QtGraphicalEffects 1.0
import Tessarin.ObjectItem 1.0
import Tessarin.ObjectList 1.0
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Ui.js" as JUi
import "../Common"
import "../Controls"

// The editor of an observer layout: its name, the grid in edit mode with the
// templates, a free size, split and join, and the server's video channels,
// which the operator drags onto the cells. "SAVE ITEM" sends the name and the
// grid's JSON text; the slide button deletes the record.
Item {
    id: page

    property var object: null
    property var listVideoChannels: null
    property int objectServer: 0
    property int objectId: 0
    property string objectName: ""
    property string objectSettings: ""
    readonly property alias grid: __grid
    readonly property alias nameField: __name
    readonly property alias rowsField: __rows
    readonly property alias columnsField: __columns
    readonly property alias channels: __channels
    readonly property alias dragMark: __mark
    readonly property alias deleteButton: __delete
    readonly property alias templateButtons: __templates

    // The templates: rows, columns and the cells (row, column, rows, columns).
    readonly property var templates: [
        { "icon": "videogrid_1x1.svg", "rows": 1, "columns": 1, "cells": [] },
        { "icon": "videogrid_2x2.svg", "rows": 2, "columns": 2, "cells": [] },
        { "icon": "videogrid_3x3.svg", "rows": 3, "columns": 3, "cells": [] },
        { "icon": "videogrid_3x31.svg", "rows": 3, "columns": 3,
          "cells": [[0, 0, 2, 2], [0, 2, 1, 1], [1, 2, 1, 1], [2, 0, 1, 1], [2, 1, 1, 1], [2, 2, 1, 1]] },
        { "icon": "videogrid_4x4.svg", "rows": 4, "columns": 4, "cells": [] },
        { "icon": "videogrid_4x41.svg", "rows": 4, "columns": 4,
          "cells": [[0, 0, 1, 1], [0, 1, 1, 1], [0, 2, 1, 1], [0, 3, 1, 1], [1, 0, 1, 1], [1, 1, 2, 2],
                    [1, 3, 1, 1], [2, 0, 1, 1], [2, 3, 1, 1], [3, 0, 1, 1], [3, 1, 1, 1], [3, 2, 1, 1],
                    [3, 3, 1, 1]] },
        { "icon": "videogrid_4x42.svg", "rows": 4, "columns": 4,
          "cells": [[0, 0, 3, 3], [0, 3, 1, 1], [1, 3, 1, 1], [2, 3, 1, 1], [3, 0, 1, 1], [3, 1, 1, 1],
                    [3, 2, 1, 1], [3, 3, 1, 1]] }
    ]

    function __flag(value) {
        return value === true || value === 1 || value === "1" || value === "true";
    }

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
        var wasNew = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = JBase.paramView(object, "name");
        objectSettings = "{}";
        if (objectId > 0)
            objectSettings = JBase.paramView(object, "settings");
        if (objectId > 0 && !listVideoChannels)
            listVideoChannels = provider.createList("VideoServerChannels", objectServer, {});
        __updateDialog();
        if (wasNew && objectId > 0 && __editView())
            __editView().loadComplite("Observers", objectId);
    }

    function __updateDialog() {
        __name.setValue(objectName);
        __grid.setServer(objectServer);
        __grid.fromJson(objectSettings);
        __delete.setEnable(objectId > 0 && objectServer > 0);
    }

    function onVideoChannelsUpdated() {
        JBase.deleteComponents(__channelColumn, "");
        var list = listVideoChannels;
        var count = list ? list.rowCount() : 0;
        for (var i = 0; i < count; ++i) {
            __channelComponent.createObject(__channelColumn, {
                "y": 30 * i,
                "channelId": list.id(i),
                "channelName": list.view(i, "name"),
                "channelEnable": __flag(list.value(i, "enable")),
                "channelOnline": __flag(list.value(i, "online"))
            });
        }
        __channels.contentHeight = 30 * count;
    }

    // One template: its cells, or every cell 1 x 1 row by row.
    function applyTemplate(rows, columns, cells) {
        __grid.aplyTemplateBegin(rows, columns);
        if (cells.length > 0) {
            for (var i = 0; i < cells.length; ++i)
                __grid.aplyTemplate(cells[i][0], cells[i][1], cells[i][2], cells[i][3]);
        } else {
            for (var r = 0; r < rows; ++r)
                for (var c = 0; c < columns; ++c)
                    __grid.aplyTemplate(r, c, 1, 1);
        }
        __grid.aplyTemplateEnd();
    }

    function chooseTemplate(index) {
        var t = templates[index];
        applyTemplate(t.rows, t.columns, t.cells);
        __rows.text = String(t.rows);
        __columns.text = String(t.columns);
    }

    function applyFreeSize() {
        applyTemplate(parseInt(__rows.text), parseInt(__columns.text), []);
    }

    function save() {
        var view = __editView();
        if (view && !view.checkItems()) {
            provider.dataProvider().showMessage(2, qsTr("Observer`s save error..."),
                                                qsTr("Not all required fields are filled in"));
            return;
        }
        if (!object)
            return;
        var fields = { ":name": __name.value.trim(), ":settings": __grid.toJson() };
        if (objectId === 0) {
            object.insertRecord(fields);
        } else {
            fields[":id"] = objectId;
            object.updateRecord(fields);
        }
        provider.updateProvider();
    }

    function remove() {
        if (!object)
            return;
        object.deleteRecord();
        provider.updateProvider();
    }

    Connections {
        target: page.object
        ignoreUnknownSignals: true
        function onUpdated() { page.onObjectUpdated(); }
    }

    Connections {
        target: page.listVideoChannels
        ignoreUnknownSignals: true
        function onUpdated() { page.onVideoChannelsUpdated(); }
    }

    // The section page shows another record: this one lets go of its lists.
    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            var list = page.listVideoChannels;
            var record = page.object;
            page.listVideoChannels = null;
            page.object = null;
            if (list)
                list.deleteThis();
            if (record)
                record.deleteThis();
        }
    }

    Flickable {
        id: __page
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
                objectName: "observerName"
                width: Math.min(parent.width, 500)
                placeholder: qsTr("inter observer name")
                controller.notNull: true
                controller.bypassPosition: 1
                onValueChanged: page.objectName = value
            }

            Row {
                spacing: 12
                MainButton {
                    objectName: "saveItem"
                    width: 90
                    height: 25
                    marker: qsTr("SAVE ITEM")
                    markerSize: 12
                    onClicked: page.save()
                }
                SlideButton {
                    id: __delete
                    objectName: "deleteItem"
                    width: 23
                    height: 23
                    icon: "../../Images/Icons/Controls/delete.svg"
                    onClicked: page.remove()
                }
            }

            Group {
                id: __characteristics
                width: parent.width
                header.icon: "../../Images/Icons/Grey/characteristics.svg"
                header.text: qsTr("Characteristics")

                Row {
                    id: __tools
                    spacing: 4
                    height: 40

                    Repeater {
                        id: __templates
                        model: page.templates.length
                        Button {
                            objectName: "template" + index
                            width: 40
                            height: 40
                            iconSize: 32
                            buttonImage: "../../Images/Icons/White/" + page.templates[index].icon
                            imageColor: JBase.ColorGrey
                            onClicked: page.chooseTemplate(index)
                        }
                    }

                    Item { width: 12; height: 40 }

                    SizeInput {
                        id: __rows
                        objectName: "rows"
                        border.color: JBase.ColorBorder
                        textColor: JBase.ColorImportant
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "x"
                        color: JBase.ColorDescription
                        font.pixelSize: 14
                    }
                    SizeInput {
                        id: __columns
                        objectName: "columns"
                        border.color: JBase.ColorBorder
                        textColor: JBase.ColorImportant
                    }
                    Button {
                        objectName: "freeSize"
                        width: 40
                        height: 40
                        iconSize: 32
                        buttonImage: "../../Images/Icons/White/videogrid_nxn.svg"
                        imageColor: JBase.ColorGrey
                        onClicked: page.applyFreeSize()
                    }

                    Item { width: 12; height: 40 }

                    Button {
                        objectName: "split"
                        width: 40
                        height: 40
                        iconSize: 32
                        buttonImage: "../../Images/Icons/White/videogrid_split.svg"
                        imageColor: JBase.ColorGrey
                        onClicked: __grid.splitItems()
                    }
                    Button {
                        objectName: "union"
                        width: 40
                        height: 40
                        iconSize: 32
                        buttonImage: "../../Images/Icons/White/videogrid_union.svg"
                        imageColor: JBase.ColorGrey
                        onClicked: __grid.unionItems()
                    }
                }

                Item {
                    width: parent.width
                    height: __grid.height

                    Flickable {
                        id: __channels
                        objectName: "channels"
                        width: 200
                        height: parent.height
                        clip: true
                        contentWidth: 200
                        contentHeight: 0
                        Item { id: __channelColumn; width: 200; height: __channels.contentHeight }
                    }

                    VideoGrid {
                        id: __grid
                        objectName: "grid"
                        x: 212
                        width: Math.max(0, parent.width - 212)
                        height: width / 4 * 3
                        editMode: true
                        fullScreenContainer: page.__editView() ? page.__editView().popup.container : null
                        Component.onCompleted: compliteInit()
                    }
                }
            }
        }
    }

    Component {
        id: __channelComponent
        VideoChannelDragDelegate {
            id: __entry
            property int channelId: 0
            property string channelName: ""
            property bool channelEnable: false
            property bool channelOnline: false
            property var target: null
            readonly property color tint: !channelEnable ? JBase.ColorDisable
                                                         : channelOnline ? JBase.ColorActive : JBase.ColorError
            width: 200
            height: 30

            Icon {
                id: __camera
                anchors.verticalCenter: parent.verticalCenter
                x: 4
                width: 24
                height: 24
                source: "../../Images/Icons/White/VideoCamera.svg"
                color: __entry.tint
            }
            Text {
                anchors.left: __camera.right
                anchors.leftMargin: 6
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: __entry.channelName
                font.pixelSize: 14
                color: JBase.ColorDescription
                elide: Text.ElideRight
            }

            onDropStart: __channels.interactive = false
            onMoved: {
                var point = __entry.mapToItem(page, x, y);
                __mark.tint = __entry.tint;
                __mark.text = __entry.channelName;
                __mark.x = point.x - 12;
                __mark.y = point.y - 12;
                __mark.visible = true;
                var inGrid = __entry.mapToItem(__grid, x, y);
                target = __grid.item(Qt.point(Math.round(inGrid.x), Math.round(inGrid.y)));
            }
            onDropFinish: {
                __channels.interactive = true;
                __mark.visible = false;
                if (target)
                    target.view(channelId, channelName);
                target = null;
            }
        }
    }

    // The mark that follows a dragged channel.
    Item {
        id: __mark
        property color tint: JBase.ColorDisable
        property string text: ""
        width: 150
        height: 24
        z: 2000
        visible: false

        DropShadow {
            anchors.fill: __markFrame
            source: __markFrame
            radius: 8
            samples: 17
            color: "#20000000"
        }
        Rectangle {
            id: __markFrame
            anchors.fill: parent
            radius: 6
            border.width: 1
            border.color: JBase.ColorBorder
            color: JBase.ColorWhite
            Icon {
                id: __markIcon
                anchors.verticalCenter: parent.verticalCenter
                x: 4
                width: 16
                height: 16
                source: "../../Images/Icons/White/VideoCamera.svg"
                color: __mark.tint
            }
            Text {
                anchors.left: __markIcon.right
                anchors.leftMargin: 4
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: __mark.text
                font.pixelSize: 10
                color: JBase.ColorDescription
                elide: Text.ElideRight
            }
        }
    }

    // A size field of the free template: two digits, never below 1. (The
    // page's colours come from where it is used: an inline component does
    // not see the file's script imports.)
    component SizeInput: Rectangle {
        property alias text: __input.text
        property alias textColor: __input.color
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        width: 30
        height: 24
        radius: 3
        border.width: 1
        TextInput {
            id: __input
            anchors.fill: parent
            horizontalAlignment: TextInput.AlignHCenter
            verticalAlignment: TextInput.AlignVCenter
            text: "1"
            font.pixelSize: 14
            validator: RegExpValidator { regExp: /^[0-9][0-9]$/ }
            onTextChanged: {
                var number = text.length > 0 ? parseInt(text) : 0;
                if (!(number >= 1))
                    text = "1";
            }
        }
    }
}
