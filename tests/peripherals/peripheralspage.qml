import QtQuick 2.12
import Tessarin.ScanView 1.0
import "qrc:/Dialogs/Controls"

// A person's photo control beside a document scan, as an editor shows them.
Rectangle {
    width: 560
    height: 320
    color: "#ffffff"

    SelectPhoto {
        id: photo
        objectName: "photo"
        x: 20
        y: 20
    }
    CScanView {
        objectName: "scan"
        x: 300
        y: 20
        width: 200
        height: 278
    }
}
