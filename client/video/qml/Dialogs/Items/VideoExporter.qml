import QtQuick 2.12
import Tessarin.Video 1.0
import "../Controls"
import "../../Scripts/Base.js" as JBase

// Saves an interval of a channel's archive as an MP4 file. The opener gives
// `params` with "server", "channel" and "channelName".
Item {
    id: page

    property int progressValue: 0
    // Both switches start where the longer caption ends.
    readonly property real choiceCaptionWidth: Math.max(120, __sound.captionImplicitWidth + 12,
                                                        __convert.captionImplicitWidth + 12)
    readonly property var pageParams: typeof params !== "undefined" ? params : ({})

    width: 420
    height: 400

    // The JSON object the button hands to the exporter.
    function exportParams() {
        var locale = Qt.locale("ru_RU");
        return {
            "path": "",
            "channel": pageParams.channel,
            "start": __start.value.toLocaleString(locale, "yyyy-MM-dd hh:mm:ss"),
            "end": __end.value.toLocaleString(locale, "yyyy-MM-dd hh:mm:ss"),
            "quality": __quality.value,
            "exportAudio": __sound.value === 1,
            "convertToH264": __convert.value === 1
        };
    }

    VideoExporter {
        id: __exporter
        objectName: "exporter"
        onStarted: __button.isEnable = false
        onFinished: __button.isEnable = true
        onFailed: __button.isEnable = true
        onProgress: page.progressValue = value
    }

    Column {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        Row {
            spacing: 8
            Image {
                width: 24
                height: 24
                source: "../../Images/Icons/Sections/VideoChanels.svg"
                sourceSize: Qt.size(24, 24)
            }
            Text {
                objectName: "caption"
                text: qsTr("Export video from") + ":"
                font.pixelSize: 14
                color: JBase.ColorImportant
            }
            Text {
                objectName: "channelName"
                text: pageParams.channelName !== undefined ? pageParams.channelName : ""
                font.pixelSize: 14
                font.bold: true
                color: JBase.ColorImportant
            }
        }

        Header { width: parent.width; text: qsTr("Characteristics") }

        DateTimeEdit { id: __start; objectName: "start"; width: parent.width; caption: qsTr("Start") }
        DateTimeEdit { id: __end; objectName: "end"; width: parent.width; caption: qsTr("End") }
        ChoiceRow {
            id: __sound
            objectName: "exportSound"
            caption: qsTr("Export sound")
            captionWidth: page.choiceCaptionWidth
            choices: [qsTr("Yes"), qsTr("No")]
            onPicked: value = choice
        }
        ChoiceRow {
            id: __convert
            objectName: "convert"
            caption: qsTr("Convert to h264")
            captionWidth: page.choiceCaptionWidth
            choices: [qsTr("Yes"), qsTr("No")]
            onPicked: value = choice
        }
        NumberEdit { id: __quality; objectName: "quality"; width: parent.width; caption: qsTr("Quality"); labelPosition: 1; labelWidth: 120; value: 80 }

        MainButton {
            id: __button
            objectName: "exportButton"
            width: 160
            height: 32
            marker: QT_TR_NOOP("EXPORT")
            onClicked: {
                __exporter.server = pageParams.server;
                __exporter.exportVideo(page.exportParams());
            }
        }

        Text {
            objectName: "progressText"
            text: qsTr("Export progress") + ": " + page.progressValue + "%"
            font.pixelSize: 12
            color: JBase.ColorCaption
        }
        Rectangle {
            id: __bar
            objectName: "progressBar"
            width: parent.width
            height: 12
            radius: 3
            border.color: JBase.ColorBorder
            Rectangle {
                objectName: "progressFill"
                x: 3
                y: 3
                height: parent.height - 6
                width: (__bar.width - 6) / 100 * page.progressValue
                color: JBase.ColorGreen
            }
        }
    }

    Component.onCompleted: {
        var now = new Date();
        __start.value = now;
        __end.value = now;
    }
}
