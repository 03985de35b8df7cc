import QtQuick 2.12
import "../../Scripts/Controll.js" as JControll

// Frame, label, placeholder, icon and error state of a decorated field. It
// fills the field and reads the field's __controller and __editor by name.
Item {
    id: decorator

    enum LabelPositions { Left = 0, Top = 1 }
    enum BorderTypes { Rect = 0, Line = 1 }

    property int labelPosition: 0
    property int borderType: 0
    property string icon: "../../Images/Icons/White/Text.svg"
    property int fontSize: JControll.TextFontSize
    property bool isError: false
    property bool borderHidden: true
    property int leftMargin: 0
    property int rightMargin: 0
    property int topMargin: 0
    property int bottomMargin: 0
    property alias label: __label.text
    property alias labelWidth: __label.maxWidth
    property alias labelVerticalAlignment: __label.verticalAlignment
    property string placeholder: qsTr("Enter value...")
    // Room the field keeps at its right end for its own buttons.
    property int trailingWidth: 0

    // Layout results, kept for the parts below.
    property int __frameStart: 0
    property int __frameTop: 0
    property int __iconLeftMargin: 0
    property int __placeholderStart: 0
    property int __placeholderRightMargin: 0
    property string __borderColor: JControll.Border
    property string __stateColor: JControll.Description
    property string __shownIcon: icon
    readonly property bool __empty: parent && parent.isNull ? parent.isNull() : true
    readonly property bool __focused: __editor.activeFocus
    readonly property bool __iconShown: icon.length > 0
    // A rounded frame has a 1-pixel outline; a bottom line is drawn apart.
    readonly property int __frameBorderWidth: borderType === 0 ? 1 : 0

    anchors.fill: parent

    function __layout() {
        topMargin = JControll.BorderMargin;
        rightMargin = JControll.BorderMargin;
        bottomMargin = JControll.BorderMargin;
        if (borderType === 1) {
            __placeholderRightMargin = 0;
            __iconLeftMargin = 0;
            rightMargin = 0;
        } else {
            __placeholderRightMargin = JControll.Margin + JControll.BorderMargin;
            __iconLeftMargin = JControll.Margin + JControll.BorderMargin;
        }
        __frameTop = 0;
        if (labelWidth === 0) {
            __frameStart = 0;
        } else if (labelPosition === 1) {
            topMargin += 11;
            __frameTop = 11;
            __frameStart = 0;
        } else {
            __frameStart = labelWidth;
        }
        __placeholderStart = __iconShown ? __iconLeftMargin + 14 + JControll.Margin : __iconLeftMargin;
        leftMargin = __frameStart + (borderType === 0 ? 1 : 0) + __placeholderStart;
    }

    function activate() {
        __borderColor = isError ? JControll.Error : JControll.Disable;
        if (borderType === 0)
            __frame.color = JControll.White;
        if (__iconShown) {
            __turnBack.stop();
            __turnIn.start();
        }
    }

    function free() {
        __borderColor = isError ? JControll.Error : JControll.Border;
        if (borderType === 0)
            __frame.color = JControll.Transparent;
        if (__iconShown) {
            __turnIn.stop();
            __turnBack.start();
        }
    }

    function hover() {
        var target = __empty ? __placeholder : __editor;
        if (!target || !target.font || __hover.running)
            return;
        __hover.target = target;
        __hover.base = target.font.pixelSize;
        __hover.start();
    }

    function error(flag) {
        isError = flag;
        if (flag) {
            __stateColor = JControll.Error;
            __borderColor = JControll.Error;
            __shownIcon = "../../Images/Icons/White/Error.svg";
            __iconColor = JControll.Error;
        } else {
            __stateColor = JControll.Description;
            __borderColor = __focused ? JControll.Disable : JControll.Border;
            __shownIcon = icon;
            __iconColor = JControll.Description;
        }
    }

    function rect() {
        return Qt.rect(x, y, width, height);
    }

    function backgroundRect() {
        return Qt.rect(__frame.x, __frame.y, __frame.width, __frame.height);
    }

    Label {
        id: __label
        visible: maxWidth > 0
        x: 0
        y: decorator.labelPosition === 1 ? 0 : 5
        width: decorator.labelPosition === 1 ? decorator.width : maxWidth
        height: decorator.labelPosition === 1 ? 11 : Math.max(0, decorator.height - 10)
        fontSize: decorator.labelPosition === 1 ? JControll.LabelSubFontSize : JControll.LabelFontSize
    }

    Rectangle {
        id: __frame
        x: decorator.__frameStart
        y: decorator.__frameTop
        width: Math.max(0, decorator.width - x)
        height: Math.max(0, decorator.height - y)
        radius: JControll.Radius
        color: JControll.Transparent
        border.width: decorator.__frameBorderWidth
        border.color: decorator.__borderColor
    }

    Rectangle {
        id: __line
        visible: decorator.borderType === 1
                 && (decorator.__focused || decorator.__empty || !decorator.borderHidden)
        x: __frame.x
        width: __frame.width
        y: __frame.y + __frame.height - 1
        height: 1
        color: decorator.__borderColor
    }

    Icon {
        id: __icon
        visible: decorator.__iconShown
        x: __frame.x + __frame.border.width + decorator.__iconLeftMargin
        anchors.verticalCenter: __frame.verticalCenter
        width: 14
        height: 14
        source: decorator.__shownIcon
        color: decorator.__iconColor
    }

    Icon {
        id: __editIcon
        visible: decorator.__iconShown
        x: __icon.x
        y: __icon.y
        width: 14
        height: 14
        opacity: 0
        source: "../../Images/Icons/White/Edit.svg"
        color: decorator.__iconColor
    }

    property string __iconColor: JControll.Grey

    Text {
        id: __placeholder
        // A value shown in the field, even one that counts as none, is not
        // drawn over.
        visible: decorator.__empty && !decorator.__focused
                 && !(__editor.text !== undefined && String(__editor.text).length > 0)
        x: __frame.x + __frame.border.width + decorator.__placeholderStart
        width: Math.max(0, __frame.width - (x - __frame.x) - decorator.__placeholderRightMargin
                        - decorator.trailingWidth)
        anchors.verticalCenter: __frame.verticalCenter
        text: decorator.placeholder
        font.pixelSize: decorator.fontSize
        color: decorator.__stateColor
        elide: Text.ElideRight
    }

    // Marks a required field that is empty and not yet checked.
    Rectangle {
        id: __requiredMark
        visible: __controller.notNull && decorator.__empty && !__controller.isChecked
        x: __placeholder.x
        width: __placeholder.width
        y: __placeholder.y + __placeholder.height - 4
        height: 1
        color: JControll.Error
        opacity: 0.3
    }

    ParallelAnimation {
        id: __turnIn
        RotationAnimation { target: __icon; to: 180; duration: 250; direction: RotationAnimation.Clockwise; easing.type: Easing.InOutQuad }
        NumberAnimation { target: __icon; property: "opacity"; to: 0; duration: 250; easing.type: Easing.InOutQuad }
        RotationAnimation { target: __editIcon; from: 180; to: 360; duration: 250; direction: RotationAnimation.Clockwise; easing.type: Easing.InOutQuad }
        NumberAnimation { target: __editIcon; property: "opacity"; to: 1; duration: 250; easing.type: Easing.InOutQuad }
    }

    ParallelAnimation {
        id: __turnBack
        RotationAnimation { target: __icon; to: 360; duration: 250; direction: RotationAnimation.Clockwise; easing.type: Easing.InOutQuad }
        NumberAnimation { target: __icon; property: "opacity"; to: 1; duration: 250; easing.type: Easing.InOutQuad }
        RotationAnimation { target: __editIcon; to: 180; duration: 250; direction: RotationAnimation.Clockwise; easing.type: Easing.InOutQuad }
        NumberAnimation { target: __editIcon; property: "opacity"; to: 0; duration: 250; easing.type: Easing.InOutQuad }
        onStopped: { __icon.rotation = 0; __editIcon.rotation = 180; }
    }

    SequentialAnimation {
        id: __hover
        property Item target: null
        property int base: 0
        NumberAnimation { target: __hover.target; property: "font.pixelSize"; to: __hover.base + 2; duration: 120 }
        NumberAnimation { target: __hover.target; property: "font.pixelSize"; to: __hover.base; duration: 120 }
    }

    onLabelPositionChanged: __layout()
    onLabelWidthChanged: __layout()
    onIconChanged: { __shownIcon = isError ? __shownIcon : icon; __layout(); }
    onBorderTypeChanged: __layout()
    Component.onCompleted: __layout()
}
