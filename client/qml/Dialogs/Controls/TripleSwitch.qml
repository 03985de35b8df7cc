import QtQuick 2.12
import "../Common"

// A captioned three-way switch with the values 1, 2 and 3.
Item {
    id: tripleSwitch

    property bool captionOnTop: false
    property int captionWidth: 0
    property string caption: "Caption"
    property string icon: ""
    property string emptyText: "nothing"
    property int value: 1
    property bool textHCenter: false
    property string firstText: "First"
    property string secondText: "Second"
    property string thirdText: "Third"
    property string firstIcon: ""
    property string secondIcon: ""
    property string thirdIcon: ""
    readonly property alias markerPosition: __track.position
    readonly property alias captionText: __caption.text

    signal changed()

    width: 250
    height: 28

    function emitChanged() {
        tripleSwitch.changed();
    }

    onValueChanged: if (__track.position !== value) __track.place(value)

    CaptionText {
        id: __caption
        captionOnTop: tripleSwitch.captionOnTop
        captionWidth: tripleSwitch.captionWidth
        caption: qsTr(tripleSwitch.caption)
    }

    SegmentTrack {
        id: __track
        x: __caption.fieldX
        y: __caption.fieldY
        width: __caption.fieldWidth
        height: __caption.fieldHeight
        textHCenter: tripleSwitch.textHCenter
        texts: [qsTr(tripleSwitch.firstText), qsTr(tripleSwitch.secondText), qsTr(tripleSwitch.thirdText)]
        icons: [tripleSwitch.firstIcon, tripleSwitch.secondIcon, tripleSwitch.thirdIcon]
        onSegmentPressed: {
            if (index === tripleSwitch.value)
                return;
            slideTo(index);
            tripleSwitch.value = index;
            tripleSwitch.changed();
        }
    }

    Component.onCompleted: __track.place(value)
}
