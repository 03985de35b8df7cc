import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// The visor page's background: a dark band on top of the light field.
Rectangle {
    color: JBase.ColorBackgroundMiddle
    Rectangle {
        width: parent.width
        height: 42
        color: JBase.ColorBackgroundDark
    }
}
