import QtQuick 2.12

// A page that shows what its context gave it.
Rectangle {
    color: "#3366cc"
    property string shownSection: section
    property var shownScreen: screen
    property string providerName: provider ? provider.objectName : ""
    Text {
        anchors.centerIn: parent
        color: "white"
        text: section
    }
}
