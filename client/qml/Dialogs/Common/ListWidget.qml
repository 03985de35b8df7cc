import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// A List in a frame, sized to the pop-up container it is created in.
Item {
    id: widget

    property alias model: __list.model
    property alias selected: __list.selected
    property alias list: __list

    signal changed()
    // Offered so that list and tree pickers share their signals.
    signal viewAll()

    anchors.fill: parent
    anchors.leftMargin: 2 * JControll.Margin
    anchors.rightMargin: 2 * JControll.Margin
    anchors.topMargin: JControll.Margin
    anchors.bottomMargin: JControll.Margin
    clip: true

    // Clicks on the empty part stay here and do not close the pop-up.
    MouseArea {
        anchors.fill: parent
    }

    List {
        id: __list
        anchors.fill: parent
        onChanged: widget.changed()
    }
}
