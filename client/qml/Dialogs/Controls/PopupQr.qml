import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The QR identifier of the recognition panel, in its first form: its period
// and active flag over the panel's list. Showing and editing the code comes
// with the QR pop-up of the peripherals.
AuthenticatorPopup {
    id: popupQr

    kind: 1
    saveEnable: existing

    function body() {
        return existing ? String(list.value(__item.row, "body")) : "";
    }
}
