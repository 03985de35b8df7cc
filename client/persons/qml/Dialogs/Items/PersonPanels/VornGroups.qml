import QtQuick 2.12
import "../../../Scripts/Base.js" as JBase
import ".."

// The time and attendance groups of an editor of persons, posts or
// districts: "Worktime account settings" with the work areas (when the owner
// keeps time and attendance and the right allows), and "Own areas". The
// editor gives the owner and the models and calls `save` after its record.
Column {
    id: vornGroups

    property int type: 1
    property int owner: 0
    property int server: 0
    property bool vorn: false
    property var models: null
    readonly property bool vornShown: vorn && models !== null && models.affiliation !== undefined
    readonly property bool ownShown: models !== null && models.ownAreas !== undefined
    readonly property alias affiliation: __affiliation
    readonly property alias workAreas: __workAreas
    readonly property alias ownAreas: __ownAreas
    // The lists whose rows lift their restrictions.
    readonly property var workAreasModel: __workAreas.workAreasModel
    readonly property var ownAreasModel: __ownAreas.workAreasModel

    width: parent ? parent.width : 600
    spacing: 6

    function save() {
        if (vornShown)
            __affiliation.save();
    }

    Column {
        objectName: "vornGroup"
        width: parent.width
        spacing: 6
        visible: vornGroups.vornShown
        Text { text: qsTr("Worktime account settings"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        VornAffiliation {
            id: __affiliation
            objectName: "vornAffiliation"
            width: parent.width
            affiliationType: vornGroups.type
            affiliationSubject: vornGroups.owner
            affiliationServer: vornGroups.server
            affiliationObject: vornGroups.vornShown ? vornGroups.models.affiliation : null
            modelDuties: vornGroups.vornShown ? vornGroups.models.duties : null
            modelViolationRules: vornGroups.vornShown ? vornGroups.models.rules : null
            modelAreas: vornGroups.models ? vornGroups.models.areas : null
        }
        Text { text: qsTr("Work areas"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        WorkAreas {
            id: __workAreas
            objectName: "workAreas"
            width: parent.width
            type: vornGroups.type
            owner: vornGroups.owner
            server: vornGroups.server
            areasModel: vornGroups.models ? vornGroups.models.areas : null
            workAreasModel: vornGroups.vornShown ? vornGroups.models.workAreas : null
        }
    }
    Column {
        objectName: "ownAreasGroup"
        width: parent.width
        spacing: 6
        visible: vornGroups.ownShown
        Text { text: qsTr("Own areas"); font.pixelSize: 14; font.bold: true; color: JBase.ColorImportant }
        WorkAreas {
            id: __ownAreas
            objectName: "ownAreas"
            width: parent.width
            target: "OwnAreas"
            type: vornGroups.type
            owner: vornGroups.owner
            server: vornGroups.server
            areasModel: vornGroups.models ? vornGroups.models.areas : null
            workAreasModel: vornGroups.ownShown ? vornGroups.models.ownAreas : null
        }
    }
}
