import QtQuick 2.12

// The page of the record dialog: a loader filling the page with the file
// that the dialog names.
Item {
    id: freeView

    readonly property alias loader: __loader

    width: 640
    height: 480

    Loader {
        id: __loader
        anchors.fill: parent
    }

    Component.onCompleted: __loader.source = path
}
