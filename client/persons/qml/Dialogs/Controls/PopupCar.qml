import QtQuick 2.12
import "."
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../../Scripts/Authenticators.js" as JAuth
import "../../Scripts/Cars.js" as JCars

// "Car settings": model, colour and number of a person's car and its period,
// kept in "ParkingCars" with the person's district. The editor gives
// `listCars` and `personDistrict`.
AuthenticatorPopup {
    id: popupCar

    property bool edited: false
    readonly property alias model: __model
    readonly property alias colorEdit: __color
    readonly property alias number: __number

    kind: 7
    list: listCars
    showEnable: false
    withTime: true
    saveEnable: edited ? __model.value.length > 0 && __number.value.length > 0
                       : __model.value.length > 0 && __color.value.length > 0 && __number.value.length > 0

    // Upper case, with the Cyrillic letters that look Latin written Latin.
    function latinNumber(text) {
        return JCars.latinNumber(text);
    }

    function fields() {
        var values = {
            ":owner": __item.objectPerson,
            ":district": personDistrict,
            ":start": JBase.formatedDate(startEdit.value, JAuth.RecordFormat),
            ":end": JBase.formatedDate(endEdit.value, JAuth.RecordFormat),
            ":mark": __model.value,
            ":number": __number.value,
            ":color": __color.value
        };
        if (existing)
            values[":id"] = __item.objectId;
        return values;
    }

    onLoaded: {
        var row = existing ? __item.row : -1;
        __model.value = row >= 0 ? String(list.value(row, "mark")) : "";
        __color.value = row >= 0 ? String(list.value(row, "color")) : "";
        __number.value = row >= 0 ? String(list.value(row, "number")) : "";
        edited = false;
    }

    Text { text: qsTr("Car settings"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
    TextEdit {
        id: __model
        objectName: "model"
        width: parent ? parent.width : 200
        label: qsTr("Model")
        labelWidth: 70
        onChanged: popupCar.edited = true
    }
    TextEdit {
        id: __color
        objectName: "color"
        width: parent ? parent.width : 200
        label: qsTr("Color")
        labelWidth: 70
        onChanged: popupCar.edited = true
    }
    TextEdit {
        id: __number
        objectName: "number"
        width: parent ? parent.width : 200
        label: qsTr("Number")
        labelWidth: 70
        onChanged: {
            var latin = popupCar.latinNumber(value);
            if (latin !== value)
                value = latin;
            popupCar.edited = true;
        }
    }
}
