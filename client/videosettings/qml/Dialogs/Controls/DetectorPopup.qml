import QtQuick 2.12
import Tessarin.Elements 1.0
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll

// The frame of a detector settings popup of a video channel: "APPLY", the
// enable switch, the channel's live picture with the detector's shape laid
// over it (the popup's own children), the detector week with its copy card.
// `page` is the channel page whose settings object "APPLY" writes.
Item {
    id: detectorPopup

    property var page: null
    property string enableText: ""
    property string settingsText: ""
    property int settingsHeight: 345
    property bool resetVisible: true
    property alias enable: __enable.value
    readonly property alias player: __player
    readonly property alias schedule: __week
    readonly property alias copyCard: __copyCard
    readonly property alias videoArea: __video
    default property alias overlay: __overlay.data

    signal applied()
    signal resetClicked()

    width: 500
    height: 700

    function openCopy(day) {
        __copyCard.open(day);
    }

    Column {
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 8

        MainButton {
            objectName: "applyDetector"
            width: 140
            height: 30
            marker: qsTr("APPLY")
            markerSize: 12
            onClicked: detectorPopup.applied()
        }

        Row {
            spacing: 8
            CheckSlider {
                id: __enable
                objectName: "detectorEnable"
                value: true
                Component.onCompleted: setValue(true)
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: detectorPopup.enableText
                font.pixelSize: JControll.LabelFontSize
                color: JControll.LabelColor
            }
        }

        Group {
            objectName: "settingsGroup"
            width: parent.width
            minimalHeight: detectorPopup.settingsHeight
            header.icon: "../../Images/Icons/Grey/characteristics.svg"
            header.text: detectorPopup.settingsText
            spacing: 4

            Item {
                id: __video
                width: 480
                height: 320

                Rectangle {
                    anchors.fill: parent
                    color: JControll.Disable
                    border.width: 1
                    border.color: JControll.DescriptionColor
                    Text {
                        anchors.centerIn: parent
                        text: qsTr("NO SIGNAL")
                        font.pixelSize: 14
                        font.bold: true
                        color: JControll.Error
                    }
                }

                VideoPlayer {
                    id: __player
                    objectName: "detectorPlayer"
                    anchors.fill: parent
                    isControlPanelEnable: false
                }

                Item {
                    id: __overlay
                    anchors.fill: parent
                }
            }

            ButtonSimple {
                objectName: "resetShape"
                visible: detectorPopup.resetVisible
                width: 85
                height: 18
                buttonImage: ""
                buttonText: qsTr("Reset")
                pixelSize: 9
                textColor: JControll.DescriptionColor
                borderColor: JControll.DescriptionColor
                onClicked: detectorPopup.resetClicked()
            }
        }

        Group {
            objectName: "scheduleGroup"
            width: parent.width
            minimalHeight: 225
            header.icon: "../../Images/Icons/Grey/characteristics.svg"
            header.text: QT_TRANSLATE_NOOP("Header", "Schedule settings")

            WeekSchedule {
                id: __week
                objectName: "detectorWeek"
                width: parent.width
                height: 205
                mondayContextButton: __dayButton.createObject(null, { "day": 0 })
                tuesdayContextButton: __dayButton.createObject(null, { "day": 1 })
                wednesdayContextButton: __dayButton.createObject(null, { "day": 2 })
                thursdayContextButton: __dayButton.createObject(null, { "day": 3 })
                fridayContextButton: __dayButton.createObject(null, { "day": 4 })
                saturdayContextButton: __dayButton.createObject(null, { "day": 5 })
                sundayContextButton: __dayButton.createObject(null, { "day": 6 })
            }
        }
    }

    Component {
        id: __dayButton
        Button {
            property int day: 0
            objectName: "dayOptions" + day
            buttonImage: "../../Images/Icons/White/options.svg"
            imageColor: JControll.LabelColor
            onClicked: detectorPopup.openCopy(day)
        }
    }

    DetectorCopyCard {
        id: __copyCard
        week: __week
    }

    // The picture of a closed popup is not kept running.
    Component.onDestruction: __player.nStop()
}
