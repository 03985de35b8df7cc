import QtQuick 2.12

// The parking devices and their channels.
EditView {
    id: editView
    deviceTree: true
}
