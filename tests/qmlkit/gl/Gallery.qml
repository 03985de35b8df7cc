import QtQuick 2.12
import "qrc:/Scripts/Base.js" as JBase
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

// Every button, switch, group and field of the kit in the states a page
// shows, for the grabbed gallery picture. Each control has an object name.
Rectangle {
    id: editView

    property var bypassItems: ({})
    property alias popup: popup

    width: 1020
    height: 600
    color: JBase.ColorWhite

    // Buttons and links.
    Column {
        x: 20
        y: 20
        spacing: 12

        Row {
            spacing: 12
            Controls.Button { objectName: "button"; buttonImage: "qrc:/Images/Icons/Grey/delete.svg" }
            Controls.Button { objectName: "buttonChecked"; checkable: true; checked: true; buttonImage: "qrc:/Images/Icons/White/Filter.svg" }
            Controls.Button { objectName: "buttonUnchecked"; checkable: true; buttonImage: "qrc:/Images/Icons/White/Filter.svg" }
            Controls.SelectButton { objectName: "selectButton"; buttonColor: "#EE7E4E"; buttonImage: "qrc:/Images/Icons/Controls/list.svg" }
            Controls.CRoundToolButton { objectName: "roundButton"; buttonImage: "qrc:/Images/Icons/Grey/search.svg" }
            Controls.ImageColored { objectName: "imageColored"; width: 24; height: 24; color: JBase.ColorGreen; source: "qrc:/Images/Icons/White/True.svg" }
        }
        Controls.ButtonSimple {
            objectName: "buttonSimple"
            buttonText: "Simple button"
            buttonColor: JBase.ColorBorder
            imageColor: JBase.ColorGrey
            radius: 6
        }
        Row {
            spacing: 12
            Controls.ButtonIcon {
                objectName: "buttonIcon"
                buttonImage: "qrc:/Images/Icons/White/Timer.svg"
                buttonText: "Schedule"
                buttonColor: JBase.ColorBackgroundMiddle
                borderColor: JBase.ColorBorder
                imageColor: JBase.ColorGrey
            }
            IndicatorButton { objectName: "indicatorOn"; isEnable: true; isChecked: true; value: 3; caption: "Doors"; buttonImage: "qrc:/Images/Icons/White/Door.svg"; borderEnable: true }
            IndicatorButton { objectName: "indicatorOff"; isEnable: false; caption: "Blocked"; buttonImage: "qrc:/Images/Icons/White/Door.svg" }
        }
        Row {
            spacing: 12
            Controls.MainButton { objectName: "mainEnabled"; marker: "SAVE ITEM"; width: 110; height: 34 }
            Controls.MainButton { objectName: "mainDisabled"; marker: "SAVE ITEM"; isEnable: false; width: 110; height: 34 }
        }
        Row {
            spacing: 12
            Controls.SlideButton { objectName: "slideEnabled"; Component.onCompleted: setEnable(true) }
            Controls.SlideButton { objectName: "slideDisabled" }
            CLink { objectName: "clink"; linkText: "Open"; width: 60 }
            Controls.Link { objectName: "link"; text: "Details"; icon: "qrc:/Images/Icons/White/Details.svg"; width: 90 }
        }
        Row {
            spacing: 12
            Controls.CheckButton { objectName: "checkButtonOn"; caption: "On"; isChecked: true; isDecorated: true }
            Controls.CheckButton { objectName: "checkButtonOff"; caption: "Off"; isDecorated: true }
            Controls.TabButton { objectName: "tab"; text: "Tab"; checked: true; width: 70 }
        }
        Item {
            width: 200
            height: 28
            Controls.ClickIndicator { objectName: "clickIndicator"; hovered: true; radius: 6 }
            Text { anchors.centerIn: parent; text: "Hovered"; color: JBase.ColorCaption }
        }
        Controls.Header { objectName: "header"; text: "Characteristics"; icon: "qrc:/Images/Icons/Grey/characteristics.svg"; width: 200 }
    }

    // Switches, modes and groups.
    Column {
        x: 280
        y: 20
        spacing: 12

        Row {
            spacing: 12
            Controls.Check { objectName: "checkOn"; value: true; caption: "Enabled"; width: 100 }
            Controls.Check { objectName: "checkOff"; caption: "Disabled"; width: 100 }
        }
        Row {
            spacing: 12
            Controls.CheckSlider { objectName: "sliderOn"; Component.onCompleted: setValue(true) }
            Controls.CheckSlider { objectName: "sliderOff" }
            Controls.Switch { objectName: "switchOn"; value: true }
            Controls.Switch { objectName: "switchOff" }
        }
        Controls.DipSwitch { objectName: "dipSwitch"; firstText: "Entry"; secondText: "Exit"; Component.onCompleted: setValue(2) }
        Controls.TripleSwitch { objectName: "tripleSwitch"; caption: "Mode"; captionWidth: 60; value: 3 }
        Item {
            objectName: "mode"
            width: 80
            height: 70
            Controls.Mode { objectName: "Normal"; objectIcon: "qrc:/Images/Icons/White/Timer.svg"; isChecked: true }
        }
        Controls.Modes { objectName: "modes"; value: 1 }
        Controls.Group {
            objectName: "group"
            header.collapsable: true
            Controls.Check { caption: "Inside the group" }
        }
        Controls.Group {
            objectName: "groupCollapsed"
            header.collapsable: true
            header.isCollaps: true
            header.text: "Collapsed"
            Controls.Check { caption: "Hidden" }
        }
    }

    // Fields.
    Column {
        x: 620
        y: 20
        spacing: 10

        Controls.CaptionEdit { objectName: "captionEdit"; Component.onCompleted: setValue("Main entrance") }
        Controls.TextEdit { objectName: "textRequired"; controller.notNull: true; labelWidth: 80; label: "Name" }
        Controls.TextEdit { objectName: "textFilled"; value: "Ivanov"; labelWidth: 80; label: "Surname" }
        Controls.TextEdit { objectName: "textFocused"; labelWidth: 80; label: "Focused"; controller.bypassPosition: 1 }
        Controls.TextEdit { objectName: "textTop"; labelPosition: 1; labelWidth: 80; label: "Label on top"; height: 40 }
        Controls.NumberEdit { objectName: "numberEdit"; labelWidth: 80; label: "Number"; Component.onCompleted: setValue(12) }
        Controls.NumberInput { objectName: "numberInput"; caption: "Count"; captionWidth: 80; Component.onCompleted: setValue(7) }
        Controls.PlainTextEdit { objectName: "plainText"; label: "Notes"; labelWidth: 80; height: 70; value: "Two lines\nof notes" }
        ScriptEdit { objectName: "scriptEdit"; caption: "Script"; captionWidth: 80; height: 50 }
        Controls.Input { objectName: "input"; placeholderText: "search"; width: 250 }
        Controls.InputPassword { objectName: "password"; value: "secret"; height: 30; width: 250 }
        MainEdit { objectName: "mainEdit" }
    }

    // The pop-up layer of a drop-down list, shown over an empty corner.
    Item {
        objectName: "popupLayer"
        x: 20
        y: 440
        width: 240
        height: 150

        Common.Popup {
            id: popup
            objectName: "popup"
            appearanceValue: 3 * 28 + 16
        }

        ListModel {
            id: choices
            ListElement { itemValue: 1; itemView: "Normal"; itemIcon: "qrc:/Images/Icons/White/Timer.svg" }
            ListElement { itemValue: 2; itemView: "Block"; itemIcon: "qrc:/Images/Icons/White/Block.svg" }
            ListElement { itemValue: 3; itemView: "Free"; itemIcon: "qrc:/Images/Icons/White/PassesSettings.svg" }
        }

        Component {
            id: listComponent
            Common.ListWidget { objectName: "popupComponent" }
        }

        Component.onCompleted: {
            var widget = listComponent.createObject(popup.container, { model: choices });
            widget.selected.value = 2;
            popup.show();
        }
    }

    Component.onCompleted: {
        for (var i = 0; i < children.length; ++i) {
            var column = children[i];
            for (var j = 0; j < column.children.length; ++j) {
                if (column.children[j].objectName === "textRequired")
                    column.children[j].controller.check();
            }
        }
    }
}
