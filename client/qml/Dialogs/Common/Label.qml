import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// A field label. With a maximum width it shows its text and ":", or as much
// of the text as fits followed by "...".
Item {
    id: label

    property string text: qsTr("Label")
    property int fontSize: JControll.LabelFontSize
    property alias verticalAlignment: __text.verticalAlignment
    property int maxWidth: 0
    readonly property alias shownText: __text.text

    implicitWidth: __text.implicitWidth
    implicitHeight: __text.implicitHeight

    function __fits(candidate) {
        __metrics.text = candidate;
        return __metrics.advanceWidth <= maxWidth;
    }

    function fit() {
        if (maxWidth === 0 || text.length === 0) {
            __text.text = text;
            return;
        }
        var candidate = text + ":";
        if (!__fits(candidate)) {
            for (var n = text.length - 1; n >= 0; --n) {
                candidate = text.substr(0, n) + "...";
                if (n === 0 || __fits(candidate))
                    break;
            }
        }
        __text.text = candidate;
    }

    TextMetrics {
        id: __metrics
        font: __text.font
    }

    Text {
        id: __text
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        color: JControll.LabelColor
        font.pixelSize: label.fontSize
        elide: Text.ElideNone
    }

    onWidthChanged: fit()
    onMaxWidthChanged: fit()
    onTextChanged: fit()
    onFontSizeChanged: fit()
    Component.onCompleted: fit()
}
