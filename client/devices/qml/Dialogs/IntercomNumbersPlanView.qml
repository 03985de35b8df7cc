import QtQuick 2.12

// The intercom numbering plans: servers and their intercom devices on the
// left; a device opens the editor of its plan, a server its intercom settings.
EditView {
    id: planView
    deviceTree: true
    serverSettings: "IntercomSettings"
    itemSections: ({ "IntercomDevices": "IntercomNumbersPlans" })

    Component.onCompleted: {
        treeView.isEditable = false;
        treeView.emptyTitle = qsTr("No intercoms found");
        treeView.emptyHint = qsTr("To continue, add the intercom in the access control devices");
        treeView.emptyHintShown = true;
    }
}
