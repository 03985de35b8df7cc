import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// Equal segments with texts (already translated) and icons and a marker over
// one of them; the two- and three-way switches stand on it.
Item {
    id: track

    property var texts: []
    property var icons: []
    property bool textHCenter: true
    // 1-based segment under the marker.
    property int position: 1
    readonly property int count: texts.length
    readonly property real segmentWidth: count > 0 ? width / count : width
    readonly property alias markerX: __marker.x

    signal segmentPressed(int index)
    signal slid(int index)

    function place(index) {
        __slide.stop();
        position = index;
        __marker.x = (index - 1) * segmentWidth;
    }

    function slideTo(index) {
        position = index;
        __slide.stop();
        __slide.to = (index - 1) * segmentWidth;
        __slide.start();
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: JBase.ColorBackgroundMiddle
        border.width: 1
        border.color: JBase.ColorBorder
    }

    Rectangle {
        id: __marker
        y: 0
        width: track.segmentWidth
        height: track.height
        radius: height / 2
        color: JBase.ColorGrey
    }

    Repeater {
        model: track.count
        Item {
            x: index * track.segmentWidth
            width: track.segmentWidth
            height: track.height
            readonly property bool chosen: track.position === index + 1
            readonly property string iconSource: track.icons[index] || ""

            Row {
                anchors.verticalCenter: parent.verticalCenter
                anchors.horizontalCenter: track.textHCenter ? parent.horizontalCenter : undefined
                anchors.left: track.textHCenter ? undefined : parent.left
                anchors.leftMargin: 8
                spacing: 4
                Icon {
                    visible: iconSource.length > 0
                    width: visible ? 14 : 0
                    height: 14
                    anchors.verticalCenter: parent.verticalCenter
                    source: iconSource
                    color: chosen ? JBase.ColorWhite : JBase.ColorGrey
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    // No wider than the segment: a longer text ends in "...".
                    width: Math.max(0, Math.min(implicitWidth, track.segmentWidth - 16 - (iconSource.length > 0 ? 18 : 0)))
                    elide: Text.ElideRight
                    text: track.texts[index]
                    font.pixelSize: 12
                    color: chosen ? JBase.ColorWhite : JBase.ColorCaption
                }
            }

            MouseArea {
                anchors.fill: parent
                onPressed: track.segmentPressed(index + 1)
            }
        }
    }

    NumberAnimation {
        id: __slide
        target: __marker
        property: "x"
        duration: 150
        easing.type: Easing.InOutQuad
        onStopped: track.slid(track.position)
    }

    onWidthChanged: __marker.x = (position - 1) * segmentWidth
}
