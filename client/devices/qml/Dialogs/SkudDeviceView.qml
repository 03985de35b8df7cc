import QtQuick 2.12

// The access-control devices and their channels; a server node opens the
// server's card reader settings.
EditView {
    id: editView
    deviceTree: true
    serverSettings: "SkudRfidSettings"
    coverWaitsChildren: true

    // The channel editor reaches the live channel items through the model.
    function treeModel() { return model; }
}
