import QtQuick 2.12

// Stand-in of the production calendar page until its subsystem lands: the
// record tree of the section and the two page functions its "more" menu
// calls, which only report that they were called.
Rectangle {
    id: productionCalendarView

    readonly property alias treeView: __treeView

    signal syncCalled()
    signal loadFromFileCalled()

    width: 1100
    height: 500
    color: "#f7f8fc"

    function sync() {
        syncCalled();
    }

    function loadFromFile() {
        loadFromFileCalled();
    }

    ModelTreeView {
        id: __treeView
        width: 300
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        treeModel: model
    }
}
