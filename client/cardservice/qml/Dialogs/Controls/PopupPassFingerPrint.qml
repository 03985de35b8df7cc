import QtQuick 2.12
import "."

// The fingerprint identifier of a pass, as the person's fingerprint pop-up:
// the pass editor gives `identifiers` (whose current cell is the one
// clicked), `passId`, `listIdentity`, `objectServer` and `popup`.
PopupFingerPrint {
    id: popupPassFingerPrint
    objectName: "popupPassFingerPrint"

    forPass: true
    showEnable: false
    showPeriod: false
    panel: __passCell

    PassIdentifierCell {
        id: __passCell
        cells: identifiers
        pass: passId
    }
}
