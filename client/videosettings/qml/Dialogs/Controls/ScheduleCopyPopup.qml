import QtQuick 2.12
import "../../Scripts/Colors.js" as JColors

// The copy popup of a recording day: the days to copy the source row onto.
// "COPY" makes each chosen day read the source's day array; nothing is saved
// until the page saves the record.
Item {
    id: scheduleCopyPopup

    property var item: null
    property var week: null
    property var popup: null
    readonly property alias toggles: __toggles

    width: 200
    height: 285

    function rows() {
        return week ? [week.monday, week.tuesday, week.wednesday, week.thursday, week.friday,
                       week.saturday, week.sunday] : [];
    }

    function setAll(flag) {
        for (var i = 0; i < __toggles.count; ++i)
            __toggles.itemAt(i).toggle.setValue(flag);
    }

    function copy() {
        if (item) {
            var json = item.toJson();
            var days = rows();
            for (var i = 0; i < days.length; ++i) {
                if (__toggles.itemAt(i).toggle.value && days[i] !== item)
                    days[i].fromJson(json);
            }
        }
        if (popup)
            popup.hide();
    }

    Column {
        x: 12
        y: 10
        spacing: 4
        Repeater {
            id: __toggles
            model: [qsTr("Monday"), qsTr("Tuesday"), qsTr("Wednesday"), qsTr("Thursday"), qsTr("Friday"),
                    qsTr("Saturday"), qsTr("Sunday")]
            Item {
                property alias toggle: __toggle
                width: 176
                height: 26
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData
                    font.pixelSize: 12
                    color: JColors.Important
                }
                CheckSlider {
                    id: __toggle
                    objectName: "copyDay" + index
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
        Row {
            spacing: 8
            ButtonSimple {
                objectName: "allDays"
                width: 84
                height: 24
                buttonImage: ""
                buttonText: qsTr("All days")
                pixelSize: 11
                borderColor: JColors.Border
                onClicked: scheduleCopyPopup.setAll(true)
            }
            ButtonSimple {
                objectName: "resetDays"
                width: 84
                height: 24
                buttonImage: ""
                buttonText: qsTr("Reset")
                pixelSize: 11
                borderColor: JColors.Border
                onClicked: scheduleCopyPopup.setAll(false)
            }
        }
        MainButton {
            objectName: "copyDays"
            width: 176
            height: 26
            marker: qsTr("COPY")
            markerSize: 12
            onClicked: scheduleCopyPopup.copy()
        }
    }
}
