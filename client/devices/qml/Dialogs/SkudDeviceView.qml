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

    // "Load devices library" of the tree's menu: the device model library
    // loader for the menu's server.
    function loadLibrary() {
        provider.openItemDialog("Items/SkudSamplesLoader.qml", "SkudSamples", qsTr("Load devices library"), 0,
            editView.treeView.moreMenu.loaderServer(), {});
    }
}
