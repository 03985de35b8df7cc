import QtQuick 2.12
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Authenticators.js" as JAuth

// The face cell: the person's face record and, while the person has no face
// image, the hint to give a photo first.
Authenticator {
    id: photoCell

    property string face: ""
    readonly property bool hasFace: face.length > 0

    type: 6
    width: 230

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: JBase.ColorWhite
        visible: !photoCell.hasFace || photoCell.row >= 0
        border.width: 1
        border.color: JBase.ColorBorder
        Text {
            objectName: "faceHint"
            anchors.fill: parent
            anchors.margins: 8
            visible: !photoCell.hasFace
            wrapMode: Text.WordWrap
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("First, specify person`s photo...")
            font.pixelSize: 12
            color: JBase.ColorDescription
        }
        Column {
            x: 14
            y: 8
            spacing: 4
            visible: photoCell.hasFace
            Text { objectName: "faceCaption"; text: photoCell.caption; font.pixelSize: 12; font.bold: true; color: photoCell.indicatorColor }
            Text {
                objectName: "startPeriod"
                text: qsTr("Start period") + ": " + JAuth.formatBound(photoCell.start, "dd.MM.yyyy")
                font.pixelSize: 11
                color: JBase.ColorImportant
            }
            Text {
                objectName: "endPeriod"
                text: qsTr("End period") + ": " + JAuth.formatBound(photoCell.end, "dd.MM.yyyy")
                font.pixelSize: 11
                color: JBase.ColorImportant
            }
        }
    }
}
