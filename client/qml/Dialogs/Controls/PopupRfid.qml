import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuthFields

// The card identifier of a person's cell, in its first form: the card is
// read through the provider's reader and saved in the cell. Writing and
// wiping encrypted cards and the recent card events come with the card
// pop-up of the peripherals.
AuthenticatorPopup {
    id: popupRfid

    property string code: ""
    property int rfidType: 0

    kind: 1
    saveEnable: code.length > 0

    function body() {
        return code;
    }

    function fields() {
        var values = JAuthFields.record(__item, kind, enableSwitch.value, startEdit.value, endEdit.value, code);
        values[":rfidType"] = rfidType;
        return values;
    }

    onLoaded: {
        code = existing ? String(list.value(__item.row, "body")) : "";
        provider.readCard();
    }

    Connections {
        target: provider
        ignoreUnknownSignals: true
        function onReadCardFinish(params) {
            if (params["code"] === undefined)
                return;
            popupRfid.code = String(params["code"]);
            popupRfid.rfidType = params["type"] === undefined ? 0 : Number(params["type"]);
        }
    }

    Text { text: qsTr("Card code"); font.pixelSize: 12; color: JBase.ColorCaption }
    Text { objectName: "code"; text: popupRfid.code.length > 0 ? popupRfid.code : qsTr("Apply the card to the reader..."); font.pixelSize: 14; color: JBase.ColorImportant }
}
