import QtQuick 2.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// The sample page of docs/pages.md: a page with the id editView, its keyboard
// order in bypassItems, its pop-up layer, and an editor part that shows one
// record object and writes it back with one insert or one update.
Item {
    id: editView

    property var bypassItems: ({})
    property alias popup: popup
    property QtObject object: null
    property int objectId: 0

    width: 600
    height: 300

    function setObject(record) {
        object = record;
        objectId = JBase.paramLink(record, "id");
        nameEdit.value = JBase.paramView(record, "name");
        numberEdit.setValue(JBase.paramView(record, "number"));
        enableSlider.setValue(JBase.paramBoolean(record, "enable"));
        directionSwitch.setValue(Number(JBase.paramView(record, "direction")) + 1);
    }

    // Every registered field that must be filled is checked.
    function checkItems() {
        var result = true;
        for (var key in bypassItems) {
            var field = bypassItems[key];
            if (field.controller && field.controller.notNull && !field.controller.check())
                result = false;
        }
        return result;
    }

    function save() {
        if (!checkItems())
            return false;
        var record = {
            ":name": nameEdit.value,
            ":number": numberEdit.value,
            ":enable": enableSlider.value,
            ":direction": directionSwitch.value - 1
        };
        if (objectId === 0) {
            object.insertRecord(record);
        } else {
            record[":id"] = objectId;
            object.updateRecord(record);
        }
        return true;
    }

    Column {
        x: 20
        y: 20
        spacing: 8

        Controls.TextEdit {
            id: nameEdit
            label: qsTr("Name")
            labelWidth: 100
            controller.notNull: true
            controller.bypassPosition: 1
        }
        Controls.NumberEdit {
            id: numberEdit
            label: qsTr("Number")
            labelWidth: 100
            controller.bypassPosition: 2
        }
        Controls.DipSwitch {
            id: directionSwitch
            label: qsTr("Direction")
            labelWidth: 100
            firstText: QT_TR_NOOP("Exit")
            secondText: QT_TR_NOOP("Entry")
            controller.bypassPosition: 3
        }
        Controls.CheckSlider {
            id: enableSlider
        }
        Controls.MainButton {
            id: saveButton
            marker: QT_TR_NOOP("SAVE ITEM")
            onClicked: editView.save()
        }
    }

    Common.Popup { id: popup }
}
