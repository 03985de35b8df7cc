import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A box of an area's owner rules, for the owner in or out of the area: the
// entry rule, the exit switch (not for free passage) and what they mean.
Rectangle {
    id: __box
    property bool inside: true
    property int entry: 1
    property bool exit: true
    signal edited()
    // Text (untranslated, of the area editor), its colour and the background.
    property var view: ({ "text": "", "colour": JBase.ColorCaption, "background": "transparent" })
    readonly property alias description: __description
    readonly property alias modeSwitch: __boxMode
    readonly property alias exitSwitch: __boxExit
    objectName: inside ? "ownerInBox" : "ownerOutBox"
    width: 460
    height: entry === 3 ? 150 : 205
    radius: 8
    color: view.background
    border.color: JBase.ColorBorder
    Text {
        x: 10
        y: 8
        text: __box.inside ? qsTr("Owner in area") : qsTr("Owner out area")
        font.pixelSize: 12
        font.bold: true
        color: JBase.ColorCaption
    }
    Text { x: 10; y: 36; text: qsTr("Entry pass") + ":"; font.pixelSize: 12; color: JBase.ColorCaption }
    TripleSwitch {
        id: __boxMode
        x: 10
        y: 54
        width: parent.width - 20
        caption: ""
        textHCenter: true
        firstText: "Normal"
        firstIcon: "../../Images/Icons/White/Timer.svg"
        secondText: "Block"
        secondIcon: "../../Images/Icons/White/Block.svg"
        thirdText: "Free"
        thirdIcon: "../../Images/Icons/White/PassesSettings.svg"
        onChanged: __box.edited()
    }
    Text {
        x: 10
        y: 92
        visible: __box.entry !== 3
        text: qsTr("Exit pass") + ":"
        font.pixelSize: 12
        color: JBase.ColorCaption
    }
    DipSwitch {
        id: __boxExit
        x: 10
        y: 110
        width: parent.width / 2
        visible: __box.entry !== 3
        label: ""
        labelWidth: 0
        firstText: QT_TRANSLATE_NOOP("DipSwitch", "No")
        secondText: QT_TRANSLATE_NOOP("DipSwitch", "Yes")
        onChanged: __box.edited()
    }
    Text {
        id: __description
        x: 10
        y: __box.entry === 3 ? 90 : 145
        width: parent.width - 20
        wrapMode: Text.WordWrap
        font.pixelSize: 10
        text: qsTranslate("Areas", __box.view.text)
        color: __box.view.colour
    }
}
