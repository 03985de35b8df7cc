import QtQuick 2.12

// A place in the person editor for a panel of its own (identifiers, intercom
// account, accesses, work areas, time and attendance): the owner kind and id
// it is given, and `save`, which the editor calls when the person is saved.
// Until a panel fills it the slot is empty.
Item {
    id: panelSlot

    property string panelName: ""
    property int ownerType: 1
    property int ownerId: 0
    property int server: 0
    property Item panel: null

    signal saveRequested()

    width: parent ? parent.width : 0
    height: panel ? panel.height : 0
    visible: panel !== null

    function setOwner(type, id, ownerServer) {
        ownerType = type;
        ownerId = id;
        server = ownerServer;
        if (panel && typeof panel.setOwner === "function")
            panel.setOwner(type, id, ownerServer);
    }

    function save() {
        saveRequested();
        if (panel && typeof panel.save === "function")
            panel.save();
    }
}
