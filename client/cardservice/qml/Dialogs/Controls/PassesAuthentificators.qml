import QtQuick 2.12

// The three identifier cells of a pass: card (always creatable), face (only
// while the pass has a photo) and fingerprint (always creatable). A click
// makes the cell current and hands it out with `clicked`.
Row {
    id: passCells

    property var object: null
    property int passId: 0
    property string passFace: ""
    property bool hasPhoto: false
    property Item currentItem: null
    property int currentType: 0
    property int currentRow: -1

    signal clicked()

    spacing: 6

    function cellOf(type) {
        return type === 1 ? __card : (type === 6 ? __face : __finger);
    }

    function update() {
        __card.updateIndicator(object);
        __face.updateIndicator(object);
        __finger.updateIndicator(object);
        if (currentItem)
            currentRow = currentItem.row;
    }

    function photoChanged() {
        update();
    }

    function choose(cell) {
        currentItem = cell;
        currentType = cell.type;
        currentRow = cell.row;
        clicked();
    }

    onObjectChanged: update()
    onHasPhotoChanged: photoChanged()

    Connections {
        target: passCells.object
        ignoreUnknownSignals: true
        function onUpdated() { passCells.update(); }
    }

    PassesAuthenticator {
        id: __card
        objectName: "cardCell"
        type: 1
        current: passCells.currentItem === this
        itemImage: "../../Images/Icons/White/rfid_card.svg"
        onClicked: passCells.choose(__card)
    }
    PassesAuthenticator {
        id: __face
        objectName: "faceCell"
        type: 6
        current: passCells.currentItem === this
        isCreatable: passCells.hasPhoto
        itemImage: "../../Images/Icons/Grey/avatar_male.svg"
        onClicked: passCells.choose(__face)
    }
    PassesAuthenticator {
        id: __finger
        objectName: "fingerCell"
        type: 3
        current: passCells.currentItem === this
        onClicked: passCells.choose(__finger)
    }
}
