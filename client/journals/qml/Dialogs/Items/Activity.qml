import QtQuick 2.12
import "../Common" as Common
import "../Controls" as Controls
import "../../Scripts/Base.js" as JBase

// One operator activity record in a dialog: who did what to which object,
// and the record's "data" members line by line.
Rectangle {
    id: activity

    readonly property var record: typeof params !== "undefined" && params ? params : ({})
    readonly property alias propertiesText: __properties.text

    width: 640
    height: 530
    color: JBase.ColorBackgroundMiddle

    // "name: value " lines of a JSON object text; an empty text is an empty
    // object, and a text that is no JSON object shows nothing.
    function dataLines(text) {
        if (text === undefined || text === null || String(text).length === 0)
            return "";
        var data;
        try {
            data = JSON.parse(String(text));
        } catch (e) {
            return "";
        }
        if (data === null || typeof data !== "object" || Array.isArray(data))
            return "";
        var lines = "";
        for (var name in data) {
            var value = data[name];
            lines += name + ": " + (typeof value === "object" && value !== null ? JSON.stringify(value) : String(value))
                + " \n";
        }
        return lines;
    }

    function __text(name) {
        var value = record[name];
        return value === undefined || value === null ? "" : String(value);
    }

    function __period() {
        var value = record.period;
        if (value instanceof Date)
            return JBase.formatedDate(value, "dd.MM.yyyy hh:mm:ss");
        return __text("period");
    }

    Column {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10

        Row {
            spacing: 12
            Rectangle {
                width: 48
                height: 48
                radius: 10
                color: JBase.ColorGrey
                Common.Icon {
                    anchors.centerIn: parent
                    width: 28
                    height: 28
                    source: "../../Images/Icons/Sections/Activity.svg"
                    color: JBase.ColorWhite
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: qsTr("Record") + ":"
                    font.pixelSize: 10
                    color: JBase.ColorCaption
                }
                Text {
                    objectName: "recordTitle"
                    text: "#" + activity.__text("id") + ", " + activity.__period()
                    font.pixelSize: 14
                    font.bold: true
                    color: JBase.ColorImportant
                }
            }
        }

        Controls.Header {
            width: parent.width
            text: qsTr("Characteristics")
            icon: "../../Images/Icons/White/Characteristics.svg"
        }
        Repeater {
            model: [
                { label: qsTr("User"), icon: "../../Images/Icons/White/User.svg", text: activity.__text("user_name"),
                    badge: activity.__text("user_id"), tint: JBase.ColorGrey },
                { label: qsTr("Section"), icon: provider.sectionIcon(activity.__text("section")),
                    text: activity.__text("section"), badge: "", tint: JBase.ColorGrey },
                { label: qsTr("Operation"), icon: provider.operationIcon(Number(record.operation)),
                    text: provider.operationText(Number(record.operation)), badge: "",
                    tint: provider.operationColor(Number(record.operation)) },
                { label: qsTr("Object"), icon: "../../Images/Icons/White/User.svg",
                    text: activity.__text("object_name").length > 0 ? activity.__text("object_name")
                                                                    : "<" + qsTr("Empty") + "...>",
                    badge: activity.__text("object_id"), tint: JBase.ColorGrey }
            ]
            delegate: Row {
                spacing: 8
                height: 28
                Text {
                    width: 95
                    anchors.verticalCenter: parent.verticalCenter
                    text: modelData.label + ":"
                    font.pixelSize: 12
                    color: JBase.ColorCaption
                }
                Rectangle {
                    width: 300
                    height: 28
                    radius: 14
                    color: JBase.ColorWhite
                    border.color: JBase.ColorBorder
                    Rectangle {
                        x: 2
                        y: 2
                        width: 24
                        height: 24
                        radius: 12
                        color: modelData.tint
                        Common.Icon {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            source: modelData.icon
                            color: JBase.ColorWhite
                        }
                    }
                    Text {
                        x: 34
                        width: parent.width - 40
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        elide: Text.ElideRight
                        font.pixelSize: 12
                        color: JBase.ColorImportant
                    }
                }
                Rectangle {
                    visible: modelData.badge.length > 0
                    width: 84
                    height: 28
                    radius: 14
                    color: JBase.ColorBackgroundDark
                    Text {
                        anchors.centerIn: parent
                        text: modelData.badge
                        font.pixelSize: 12
                        color: JBase.ColorImportant
                    }
                }
            }
        }

        Controls.Header {
            width: parent.width
            text: qsTr("Properties")
            icon: "../../Images/Icons/White/Characteristics.svg"
        }
        Rectangle {
            width: parent.width
            height: 150
            radius: 10
            color: JBase.ColorWhite
            border.color: JBase.ColorBorder
            Text {
                anchors.fill: parent
                anchors.margins: 8
                visible: __properties.text.length === 0
                text: "<" + qsTr("Empty") + "...>"
                font.pixelSize: 12
                color: JBase.ColorDescription
            }
            TextEdit {
                id: __properties
                objectName: "properties"
                anchors.fill: parent
                anchors.margins: 8
                readOnly: true
                selectByMouse: true
                font.pixelSize: 12
                color: JBase.ColorImportant
                text: activity.dataLines(activity.record.data)
            }
        }
    }
}
