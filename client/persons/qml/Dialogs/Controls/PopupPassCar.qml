import QtQuick 2.12
import "."
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth
import "../../Scripts/Cars.js" as JCars

// A car of the person in the recognition integration ("NeridaCars"): active
// or not, its period, a name, the model and the number (written the way
// plates read). "SAVE ITEM" waits for the model and the number. The editor
// gives the cars list as `list` and the recognition panel as `panel`.
AuthenticatorPopup {
    id: popupPassCar
    objectName: "popupPassCar"

    readonly property alias nameEdit: __name
    readonly property alias model: __model
    readonly property alias number: __number

    kind: 7
    withTime: true
    saveEnable: __model.value.length > 0 && __number.value.length > 0

    function fields() {
        var values = {
            ":person": __item.objectPerson,
            ":name": __name.value,
            ":enable": enableSwitch.value,
            ":start": JBase.formatedDate(startEdit.value, JAuth.RecordFormat),
            ":end": JBase.formatedDate(endEdit.value, JAuth.RecordFormat),
            ":model": __model.value,
            ":number": __number.value,
            ":rfidType": 0
        };
        if (existing)
            values[":id"] = __item.objectId;
        return values;
    }

    onLoaded: {
        var row = existing ? __item.row : -1;
        __name.updateValue(row >= 0 ? String(list.value(row, "description") || "") : "");
        __model.updateValue(row >= 0 ? String(list.value(row, "model") || "") : "");
        __number.updateValue(row >= 0 ? String(list.value(row, "number") || "") : "");
    }

    Text { text: qsTr("Car settings") + ":"; font.pixelSize: 12; color: JBase.ColorCaption }
    TextEdit { id: __name; objectName: "name"; width: parent ? parent.width : 200; placeholder: qsTr("car name") }
    TextEdit { id: __model; objectName: "model"; width: parent ? parent.width : 200; label: qsTr("Model"); labelWidth: 70 }
    TextEdit {
        id: __number
        objectName: "number"
        width: parent ? parent.width : 200
        label: qsTr("Number")
        labelWidth: 70
        onValueChanged: {
            var latin = JCars.latinNumber(value);
            if (latin !== value)
                updateValue(latin);
        }
    }
}
