import QtQuick 2.12

// The video devices and their channels; the list width is read under the
// video servers' name and not stored.
EditView {
    id: editView
    deviceTree: true
    coverWaitsChildren: true
    storeListWidth: false
    widthSection: "VideoServerDevices"
}
