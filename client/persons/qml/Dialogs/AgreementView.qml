import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import QtGraphicalEffects 1.12
import Tessarin.Elements 1.0
import "../Scripts/Base.js" as JBase
import "Controls" as Controls

// The agreement of a pass as its server lays it out: asked for once when the
// page opens and again by CREATE REPORT, shown in the print form browser on
// portrait A4, printed and saved as PDF from the top bar.
Rectangle {
    id: editView

    property var filter: provider ? provider.createParams() : ({})
    property var descriptions: provider ? provider.createParams() : ({})
    readonly property alias browser: __browser

    width: 1100
    height: 500
    color: "#f7f8fc"

    function createReport() {
        filter = {};
        filter["module"] = "Passes";
        filter["form"] = "Agreement";
        if (object)
            object.createReport(filter);
    }

    Component.onCompleted: createReport()

    Connections {
        target: object
        ignoreUnknownSignals: true
        function onReady() {
            __browser.data = object.html();
        }
    }

    Rectangle {
        id: __topBar
        objectName: "topBar"
        width: parent.width
        height: 42
        color: "#e3e6ed"
        Controls.MainButton {
            objectName: "createButton"
            x: 10
            y: 10
            width: 120
            height: 25
            marker: qsTr("CREATE REPORT")
            onClicked: editView.createReport()
        }
        Controls.Button {
            objectName: "pdfButton"
            x: 132
            anchors.verticalCenter: parent.verticalCenter
            width: 23
            height: 23
            buttonImage: "../../Images/Icons/White/PDF.svg"
            onClicked: __browser.exportPdf()
        }
        Controls.Button {
            objectName: "printButton"
            x: 158
            anchors.verticalCenter: parent.verticalCenter
            width: 23
            height: 23
            buttonImage: "../../Images/Icons/White/Print.svg"
            onClicked: __browser.print()
        }
    }

    Rectangle {
        id: __bottomBar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 25
        color: "#e3e6ed"
    }

    SplitView {
        id: __split
        anchors.top: __topBar.bottom
        anchors.bottom: __bottomBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        orientation: Qt.Horizontal
        handleDelegate: Rectangle {
            width: 1
            color: styleData.hovered ? "#1c000000" : "#00000000"
        }

        Item {
            id: __leftPart
            objectName: "leftPane"
            width: editView.width / 5
        }

        Item {
            id: __formPart
            Layout.fillWidth: true
            DropShadow {
                anchors.fill: __formFrame
                source: __formFrame
                radius: 8
                samples: 17
                color: "#1c000000"
            }
            Rectangle {
                id: __formFrame
                anchors.fill: parent
                anchors.margins: 10
                radius: 5
                color: "#fafafa"
                border.width: 1
                border.color: "#c2c4cf"
                ScrollerArea {
                    objectName: "formArea"
                    anchors.fill: parent
                    anchors.margins: 10
                    content: __browser
                    PrintformBrowser {
                        id: __browser
                        objectName: "printformBrowser"
                        x: 0
                        y: 0
                        orientation: 0
                    }
                }
            }
        }
    }
}
