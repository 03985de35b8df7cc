import QtQuick 2.12
import "../Common"

RecordCard {
    caption: qsTr("Video channel")
}
