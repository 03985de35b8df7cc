import QtQuick 2.12
import Tessarin.Video 1.0

// The motion detector of a channel: the cell mask over the live picture.
// "APPLY" stores "mask" and "schedule" in the page's motion settings and
// keeps their other members.
DetectorPopup {
    id: motionPopup

    readonly property alias mesh: __mesh

    enableText: qsTr("Motion detector enable")
    settingsText: QT_TRANSLATE_NOOP("Header", "Mesh settings")

    onResetClicked: __mesh.clear()
    onApplied: {
        if (!page)
            return;
        var settings = page.objectMotionDetector || {};
        settings["mask"] = __mesh.mask;
        settings["schedule"] = schedule.toJson();
        page.objectMotionDetector = settings;
    }

    VideoPlayerMesh {
        id: __mesh
        objectName: "detectorMesh"
        anchors.fill: parent
    }
}
