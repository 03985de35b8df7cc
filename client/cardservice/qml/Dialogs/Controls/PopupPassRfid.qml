import QtQuick 2.12
import "."

// The card or QR identifier of a pass, as the person's card pop-up: the
// pass editor gives `identifiers` (whose current cell is the one clicked),
// `passId`, `listIdentity`, `objectServer`, `executor` and `popup`. The QR
// picture is drawn here from the code.
PopupRfid {
    id: popupPassRfid
    objectName: "popupPassRfid"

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
