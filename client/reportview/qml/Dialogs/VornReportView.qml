import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Layouts 1.3
import QtGraphicalEffects 1.12
import Tessarin.Elements 1.0
import "../Scripts/Base.js" as JBase
import "Controls" as Controls

// The monthly work-time forms, the unified timesheet T-13 and the form
// 0504421: the month, district and form type on the left; CREATE REPORT
// shows the server's form on landscape A4, the top bar saves the XML export,
// the PDF and the workbook and prints.
Rectangle {
    id: editView

    property var day: new Date()
    property var start: new Date()
    property var end: new Date()
    property string period: ""
    property var filter: provider ? provider.createParams() : ({})
    property var descriptions: provider ? provider.createParams() : ({})
    readonly property alias browser: __browser
    readonly property bool busy: __loader.visible

    width: 1100
    height: 500
    color: "#f7f8fc"

    function __screen() {
        return typeof screen === "number" ? screen : 0;
    }

    // The request of the chosen month and district; the form as given.
    function __params(form) {
        var params = {};
        params["module"] = "VORN";
        params["form"] = form;
        params["month"] = __editMonth.month;
        params["year"] = __editMonth.year;
        if (__editDistrict.value !== 0) {
            params["district"] = __editDistrict.value;
            params["district_name"] = __editDistrict.view;
        }
        return params;
    }

    function __form() {
        return __editReportType.value === 2 ? "0504421" : "T13";
    }

    function createReport() {
        filter = __params(__form());
        if (object)
            object.createReport(filter);
        __loader.visible = true;
        __loaderTurn.running = true;
    }

    function exportXml() {
        if (object)
            object.exportReport(__params("T13"));
    }

    function exportXlsx() {
        if (object)
            object.exportXlsx(__params(__form()));
    }

    Connections {
        target: object
        ignoreUnknownSignals: true
        function onReady() {
            __loader.visible = false;
            __loaderTurn.running = false;
            __browser.data = object.html();
        }
        function onExported() {
            if (provider)
                provider.saveToFile("export", "*.xml", object.xml());
        }
        function onXlsxReady() {
            __browser.exportXlsx(object.xlsx());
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
        Repeater {
            model: [
                ["xmlButton", "../../Images/Icons/White/XML.svg", 132],
                ["pdfButton", "../../Images/Icons/White/PDF.svg", 158],
                ["xlsxButton", "../../Images/Icons/White/xlsx.svg", 184],
                ["printButton", "../../Images/Icons/White/Print.svg", 208]
            ]
            Controls.Button {
                objectName: modelData[0]
                x: modelData[2]
                anchors.verticalCenter: parent.verticalCenter
                width: 23
                height: 23
                buttonImage: modelData[1]
                onClicked: {
                    if (index === 0)
                        editView.exportXml();
                    else if (index === 1)
                        __browser.exportPdf();
                    else if (index === 2)
                        editView.exportXlsx();
                    else
                        __browser.print();
                }
            }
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
        property bool isReady: false
        Component.onCompleted: isReady = true
        handleDelegate: Rectangle {
            width: 1
            color: styleData.hovered ? "#1c000000" : "#00000000"
        }

        Item {
            id: __leftPart
            objectName: "leftPane"
            // No narrower than its controls (280) with their margins.
            Layout.minimumWidth: 300
            Component.onCompleted: {
                var stored = settings ? settings.param(editView.__screen(), "VornReportView", "containerWidth")
                                      : undefined;
                // A fifth of the page, but never narrower than the filters (280) and their margins.
                if (String(stored) === "undefined")
                    width = Math.max(editView.width / 5, 280 + 2 * __filters.x);
                else
                    width = Math.max(100, Number(stored));
            }
            onWidthChanged: {
                if (__split.isReady && settings)
                    settings.setParam(editView.__screen(), "VornReportView", "containerWidth", width);
            }

            Flickable {
                anchors.fill: parent
                contentHeight: __filters.height + 20
                clip: true
                Column {
                    id: __filters
                    x: 10
                    y: 10
                    spacing: 10
                    Controls.Header { width: 280; text: qsTr("Period"); icon: "../../Images/Icons/White/Timer.svg" }
                    Controls.SelectMonth {
                        id: __editMonth
                        objectName: "editMonth"
                        width: 280
                        height: 180
                    }
                    Controls.Header {
                        width: 280
                        text: qsTr("Characteristics")
                        icon: "../../Images/Icons/Grey/characteristics.svg"
                    }
                    Controls.Select {
                        id: __editDistrict
                        objectName: "editDistrict"
                        width: 280
                        height: 28
                        caption: qsTr("Districts")
                        captionOnTop: false
                        captionWidth: 95
                        emptyText: qsTr("Empty")
                        type: "Districts"
                        typeIcon: "../../Images/Icons/Sections/Districts.svg"
                        value: 0
                        view: ""
                        model: provider ? provider.treeModel("Districts", {}) : null
                        onSelected: {
                            __editDistrict.value = value;
                            __editDistrict.view = view;
                        }
                        onCleared: {
                            __editDistrict.value = 0;
                            __editDistrict.view = "";
                        }
                    }
                    Controls.DipSwitch {
                        id: __editReportType
                        objectName: "__editReportType"
                        width: 280
                        height: 28
                        label: qsTr("Type")
                        labelWidth: 95
                        firstText: qsTr("T-13")
                        secondText: qsTr("0504421")
                        firstIcon: "../../Images/Icons/White/Reports.svg"
                        secondIcon: "../../Images/Icons/White/Reports.svg"
                        value: 1
                    }
                }
            }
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
                        orientation: 1
                    }
                }
            }
            Rectangle {
                id: __loader
                objectName: "waitIndicator"
                anchors.centerIn: parent
                width: 90
                height: width
                radius: 10
                visible: false
                color: JBase.ColorBackgroundLite
                Image {
                    id: __loaderImage
                    anchors.centerIn: parent
                    width: 48
                    height: 48
                    fillMode: Image.Tile
                    source: "../../Images/Icons/Controls/loader.svg"
                    RotationAnimation on rotation {
                        id: __loaderTurn
                        running: false
                        from: 0
                        to: 360
                        duration: 1000
                        loops: Animation.Infinite
                        direction: RotationAnimation.Clockwise
                    }
                }
            }
        }
    }
}
