import QtQuick 2.12
import "../Common"
import QtQuick.Dialogs 1.2
import "../../Scripts/Base.js" as JBase

// A captioned field that picks a file in a file dialog opened in the user's
// home folder; `value` is the chosen file's URL.
CaptionedPicker {
    id: selectFile

    property string value: ""

    signal selected()

    __buttonImage: "../../Images/Icons/Controls/select.svg"
    view: value
    __ownPopup: false
    onButtonClicked: __dialog.open()

    function selectItem(value, view, icon) {
        selectFile.value = value;
        selected();
    }


    FileDialog {
        id: __dialog
        title: qsTr("Please choose a file")
        folder: shortcuts.home
        onAccepted: selectFile.selectItem(String(fileUrls[0]), "", "")
    }
}
