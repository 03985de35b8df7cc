import QtQuick 2.12
import "../Common"
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Authenticators.js" as JAuth

// What the identifier pop-ups of the person editor share: the active switch,
// the period, "SAVE ITEM" and delete. 100 ms after it opens an existing
// record's values are loaded; a new one starts active, from now to today ten
// years on. The hosting editor gives `__authenticators` (the panel, whose
// `current` is the clicked cell), `listIdentity`, `objectServer` and `popup`.
Item {
    id: base

    property int kind: 1
    property var list: listIdentity
    property bool showEnable: true
    property bool showPeriod: true
    property bool withTime: false
    property bool saveEnable: true
    property var panel: typeof __authenticators !== "undefined" ? __authenticators : null
    property var __item: null
    readonly property bool existing: __item !== null && __item.objectId > 0
    readonly property alias enableSwitch: __enable
    readonly property alias startEdit: __start
    readonly property alias endEdit: __end
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    default property alias content: __content.data

    signal loaded()

    width: 300
    height: (showPeriod ? 260 : 160) + __content.height

    // The body of the identifier, given by each pop-up.
    function body() {
        return "";
    }

    function fields() {
        var values = JAuth.record(__item, kind, __enable.value, __start.value, __end.value, base.body());
        values[":rfidType"] = 0;
        return values;
    }

    function load() {
        __item = panel ? panel.current : null;
        if (!__item)
            return;
        var now = new Date();
        if (existing && __item.row >= 0) {
            var enable = list.value(__item.row, "enable");
            __enable.value = enable === undefined ? true : JAuth.flag(enable);
            __start.setValue(JAuth.parse(list.value(__item.row, "start")));
            __end.setValue(JAuth.parse(list.value(__item.row, "end")));
        } else {
            __enable.value = true;
            __start.setValue(now);
            __end.setValue(JAuth.noLimits(now));
        }
        __delete.setEnable(existing);
        if (panel)
            panel.popupShown();
        loaded();
        __refit.start();
    }

    function save() {
        if (!saveEnable || !__item)
            return;
        if (existing)
            list.updateRecord(base.fields(), objectServer);
        else
            list.insertRecord(base.fields(), objectServer);
        popup.hide();
    }

    function remove() {
        if (!existing)
            return;
        list.deleteRecord({ ":id": __item.objectId }, objectServer);
        popup.hide();
    }

    // The pop-up grows once its record and settings are in (the encrypted
    // card operations, the QR picture): the pop-up layer follows, moved up
    // so that the save button stays inside it.
    function __fitLayer() {
        var layer = typeof popup !== "undefined" ? popup : null;
        if (!layer || !layer.container || parent !== layer.container)
            return;
        layer.appearanceValue = height;
        if (layer.appearanceParam === "height")
            layer.container.height = height;
        layer.container.y = Math.max(0, Math.min(layer.container.y, layer.height - height - 10));
    }
    onHeightChanged: __fitLayer()

    // Once more after the layer's opening animation, which ends at the
    // height the pop-up had when it was shown.
    Timer {
        id: __refit
        interval: 250
        onTriggered: base.__fitLayer()
    }

    Timer {
        interval: 100
        running: true
        repeat: false
        onTriggered: base.load()
    }

    Column {
        x: 2 * JControll.Margin
        y: 2 * JControll.Margin
        width: parent.width - 4 * JControll.Margin
        spacing: 6

        Row {
            width: parent.width
            height: 23
            spacing: 6
            Switch { id: __enable; objectName: "enable"; visible: base.showEnable }
            Item { width: parent.width - 29 - 23 - 6; height: 1 }
            SlideButton {
                id: __delete
                objectName: "delete"
                onClicked: base.remove()
            }
        }
        Column {
            id: __content
            width: parent.width
            spacing: 6
        }
        Text { visible: base.showPeriod; text: qsTr("Period limiting"); font.pixelSize: 12; color: JControll.LabelColor }
        DateEdit {
            id: __start
            objectName: "start"
            visible: base.showPeriod
            width: parent.width
            __withTime: base.withTime
            caption: QT_TRANSLATE_NOOP("DateEdit", "Start")
            captionOnTop: false
            captionWidth: 70
        }
        DateEdit {
            id: __end
            objectName: "end"
            visible: base.showPeriod
            width: parent.width
            __withTime: base.withTime
            caption: QT_TRANSLATE_NOOP("DateEdit", "End")
            captionOnTop: false
            captionWidth: 70
            emptyText: qsTr("No limits")
        }
    }

    MainButton {
        id: __save
        objectName: "save"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2 * JControll.Margin
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 4 * JControll.Margin
        height: 34
        marker: QT_TRANSLATE_NOOP("MainButton", "SAVE ITEM")
        background: "#EE7E4E"
        timerEnable: false
        unenableBackground: "#CBCBCB"
        isEnable: base.saveEnable
        onClicked: base.save()
    }
}
