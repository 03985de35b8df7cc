import QtQuick 2.15

// What the record page was given, shown as text.
Rectangle {
    color: "#ffffff"
    Text {
        anchors.centerIn: parent
        font.pixelSize: 24
        color: "#000000"
        text: path + " " + type + " " + uid + "@" + server
    }
}
