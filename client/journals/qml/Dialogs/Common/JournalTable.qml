import QtQuick 2.12
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import "../../Scripts/Base.js" as JBase

// The table of a journal page: rows of 35 pixels drawn by the journal's
// painted cells, a two-line header, the scroll position handed to the model
// for paging, and the view kept at the newest row while the operator stays
// within 70 pixels of the bottom.
TableView {
    id: table

    // An object property: it is null again once the journal is released.
    property QtObject journal: null
    property bool scrolled: false
    // Column index to the grey second header line under it.
    property var subtitles: ({})
    // Indexes of the columns whose header text is centred; the others are left-aligned.
    property var centredColumns: []
    readonly property int followDistance: 70
    readonly property int rowHeight: 35
    property int __rowsSeen: 0
    onJournalChanged: __rowsSeen = journal ? journal.rowCount() : 0

    frameVisible: false
    sortIndicatorVisible: false
    backgroundVisible: false
    alternatingRowColors: false
    model: journal
    // Only the rows in view are made and painted: the live rows move the
    // view several times a second. The rows that leave the view are kept
    // and given the rows that come into it, which only repaint their cells.
    Component.onCompleted: {
        flickableItem.cacheBuffer = 0;
        flickableItem.reuseItems = true;
    }

    // A painted scroll bar: the platform's one paints itself anew after each
    // move and so asks for a second frame at every announcement.
    style: TableViewStyle {
        backgroundColor: "transparent"
        handle: Item {
            implicitWidth: 12
            implicitHeight: 30
            Rectangle {
                anchors.fill: parent
                anchors.margins: 2
                radius: 3
                color: styleData.pressed ? "#B4B4B4" : styleData.hovered ? "#C8C8C8" : "#D7D7D7"
            }
        }
        scrollBarBackground: Rectangle {
            implicitWidth: 12
            color: "#F4F4F4"
        }
        incrementControl: Item { }
        decrementControl: Item { }
    }

    function scrollAmount() {
        return Math.max(0, flickableItem.contentHeight - flickableItem.height);
    }

    function scrollValue() {
        return flickableItem.contentY - flickableItem.originY;
    }

    // The journal announces the live rows of many events a second together,
    // a few times a second, so each announcement moves the view at once. The
    // distance to the bottom is the one before the rows announced since the
    // last update (the view lays out the model's changes first); the rows of
    // a new map are no added rows.
    function updateScrollPosition() {
        if (!journal)
            return;
        flickableItem.forceLayout();
        var added = Math.max(0, journal.rowCount() - __rowsSeen) * rowHeight;
        __rowsSeen = journal.rowCount();
        if (!scrolled || scrollAmount() - scrollValue() - added <= followDistance)
            __toLastRow();
        scrolled = true;
    }

    function __toLastRow() {
        if (rowCount > 0)
            positionViewAtRow(rowCount - 1, ListView.End);
    }

    // Reaching the end by the End key or by letting go of the scroll bar's
    // handle past the end goes back to the newest row, and so to following
    // it. A busy view sees only some of a drag's moves: the handle goes where
    // the pointer let go of it, not where the last move seen left it.
    Keys.onPressed: {
        if (event.key === Qt.Key_End) {
            __toLastRow();
            event.accepted = true;
        }
    }

    function __dragArea() {
        var children = __verticalScrollBar ? __verticalScrollBar.children : [];
        for (var i = 0; i < children.length; ++i) {
            if (children[i].grooveSize !== undefined)
                return children[i];
        }
        return null;
    }

    Connections {
        target: table.__verticalScrollBar
        function onHandlePressedChanged() {
            var drag = table.__dragArea();
            if (table.__verticalScrollBar.handlePressed || !drag)
                return;
            if (drag.oldPosition + drag.mouseY - drag.pressedY >= drag.grooveSize)
                table.__toLastRow();
        }
    }

    // The position reaches the journal once per pass of the event loop, not
    // at every step of a layout, and never from within the journal's release.
    function __handScrollPosition() {
        if (journal)
            journal.scroll(Math.round(scrollValue()), Math.round(flickableItem.height));
    }

    Connections {
        target: table.flickableItem
        function onContentYChanged() {
            Qt.callLater(table.__handScrollPosition);
        }
    }

    Connections {
        target: table.journal
        function onUpdated() {
            table.flickableItem.returnToBounds();
            table.updateScrollPosition();
        }
        function onModelReset() {
            table.__rowsSeen = table.journal.rowCount();
        }
    }

    rowDelegate: Rectangle {
        height: table.rowHeight
        color: styleData.row !== undefined && styleData.row % 2 === 1 ? "#F8F8F8" : JBase.ColorBackgroundLite
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: JBase.ColorBorder
        }
    }

    headerDelegate: Rectangle {
        height: 45
        color: JBase.ColorBackgroundLite
        readonly property string second: table.subtitles[styleData.column] || ""
        readonly property bool centred: table.centredColumns.indexOf(styleData.column) >= 0
        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: centred ? (parent.width - width) / 2 : 8
            width: centred ? implicitWidth : parent.width - 16
            Text {
                text: styleData.value
                font.pixelSize: 11
                font.bold: true
                color: JBase.ColorGrey
                elide: Text.ElideRight
                width: parent.width
                horizontalAlignment: centred ? Text.AlignHCenter : Text.AlignLeft
            }
            Text {
                visible: second.length > 0
                text: second
                font.pixelSize: 9
                color: "#999999"
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: JBase.ColorBorder
        }
    }
}
