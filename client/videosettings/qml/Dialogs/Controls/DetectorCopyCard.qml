import QtQuick 2.12
import QtGraphicalEffects 1.0
import "../../Scripts/Controll.js" as JControll

// The copy card of a detector week: a layer over the whole popup with the
// card of the days onto which the source day's intervals are copied. A click
// outside the card closes it at once; "COPY" closes it with a fade.
Item {
    id: copyCard

    property var week: null
    property var source: null
    readonly property alias card: __card
    readonly property alias toggles: __toggles

    anchors.fill: parent
    visible: false
    z: 100

    function rows() {
        return week ? [week.monday, week.tuesday, week.wednesday, week.thursday, week.friday,
                       week.saturday, week.sunday] : [];
    }

    function open(day) {
        source = rows()[day];
        __card.x = 260;
        __card.y = 230 + 30 * day;
        __hide.stop();
        __card.opacity = 0;
        visible = true;
        __show.restart();
    }

    function close() {
        __show.stop();
        __hide.stop();
        visible = false;
    }

    // The switch of day k (0 Monday .. 6 Sunday).
    function dayToggle(k) {
        return __toggles.itemAt(k).toggle;
    }

    function setAll(flag) {
        for (var i = 0; i < __toggles.count; ++i)
            dayToggle(i).setValue(flag);
    }

    function copy() {
        var days = rows();
        for (var k = 0; k < days.length; ++k) {
            if (source && dayToggle(k).value && days[k] !== source)
                days[k].settings = source.settings;
        }
        __show.stop();
        __hide.restart();
    }

    MouseArea {
        anchors.fill: parent
        onClicked: copyCard.close()
        onWheel: wheel.accepted = true
    }

    DropShadow {
        anchors.fill: __card
        source: __card
        radius: 10
        samples: 16
        color: "#1c000000"
        verticalOffset: 1
        opacity: __card.opacity
    }

    Rectangle {
        id: __card
        objectName: "copyCard"
        width: 200
        height: 285
        radius: 10
        color: JControll.ListColor

        // Clicks on the card stay on it.
        MouseArea { anchors.fill: parent }

        Column {
            x: 12
            y: 10
            spacing: 6
            MainButton {
                objectName: "copyDays"
                width: 120
                height: 25
                marker: qsTr("COPY")
                markerSize: 12
                onClicked: copyCard.copy()
            }
            Row {
                spacing: 8
                ButtonSimple {
                    objectName: "allDays"
                    width: 84
                    height: 22
                    buttonImage: ""
                    buttonText: qsTr("All days")
                    pixelSize: 11
                    borderColor: JControll.BorderColor
                    onClicked: copyCard.setAll(true)
                }
                ButtonSimple {
                    objectName: "resetDays"
                    width: 84
                    height: 22
                    buttonImage: ""
                    buttonText: qsTr("Reset")
                    pixelSize: 11
                    borderColor: JControll.BorderColor
                    onClicked: copyCard.setAll(false)
                }
            }
            Repeater {
                id: __toggles
                model: [qsTr("Monday"), qsTr("Tuesday"), qsTr("Wednesday"), qsTr("Thursday"), qsTr("Friday"),
                        qsTr("Saturday"), qsTr("Sunday")]
                Row {
                    property alias toggle: __toggle
                    spacing: 8
                    height: 26
                    CheckSlider {
                        id: __toggle
                        objectName: "copyDay" + index
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData
                        font.pixelSize: JControll.LabelFontSize
                        color: JControll.LabelColor
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: __show
        target: __card
        property: "opacity"
        from: 0
        to: 1
        duration: 300
    }

    SequentialAnimation {
        id: __hide
        NumberAnimation { target: __card; property: "opacity"; from: 1; to: 0; duration: 150 }
        ScriptAction {
            script: {
                __card.opacity = 0;
                copyCard.visible = false;
            }
        }
    }
}
