import QtQuick 2.15

Rectangle {
    color: "#ffffff"
    Text { anchors.centerIn: parent; text: "Select"; font.pixelSize: 24; color: "#000000" }
}
