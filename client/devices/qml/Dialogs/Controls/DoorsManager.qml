import QtQuick 2.12
import QtGraphicalEffects 1.0
import Tessarin.SkudChannels 1.0
import "../../Scripts/Base.js" as JBase

// The pop-up of a door with two access channels, one per half.
Item {
    id: doorsManager
    objectName: "popupComponent"

    property SkudChannelsCollectionItem channel1: null
    property SkudChannelsCollectionItem channel2: null
    readonly property alias leftHalf: __left
    readonly property alias rightHalf: __right

    anchors.fill: parent
    clip: true

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "#70E3E6ED"
    }

    Rectangle {
        id: __leftBack
        width: parent.width / 2
        height: parent.height
        radius: 10
        color: JBase.ColorBackgroundMiddle
    }
    DropShadow {
        anchors.fill: __leftBack
        source: __leftBack
        horizontalOffset: 4
        radius: 10
        samples: 16
        color: "#2C546E7A"
    }

    DoorHalf {
        id: __left
        objectName: "leftHalf"
        x: 10
        y: 10
        width: parent.width / 2 - 20
        height: parent.height - 20
        channel: doorsManager.channel1
    }

    DoorHalf {
        id: __right
        objectName: "rightHalf"
        x: parent.width / 2 + 10
        y: 10
        width: parent.width / 2 - 20
        height: parent.height - 20
        channel: doorsManager.channel2
    }

    Component.onCompleted: {
        __left.start();
        __right.start();
    }
}
