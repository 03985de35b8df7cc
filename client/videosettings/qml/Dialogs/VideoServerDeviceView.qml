import QtQuick 2.12

// The video servers and their cameras; a server node opens the server's
// video settings. The list width is read but not stored.
EditView {
    id: editView
    deviceTree: true
    serverSettings: "VideoServerSettings"
    coverWaitsChildren: true
    storeListWidth: false
}
