import QtQuick 2.12

// The three access modes of a channel: normal, blocked, free.
Item {
    id: modes

    property int value: 0

    width: 300
    height: 80

    function __apply() {
        for (var i = 0; i < __row.children.length; ++i) {
            var tile = __row.children[i];
            if (tile.objectMode === undefined)
                continue;
            if (tile.objectMode === value)
                tile.check();
            else if (tile.isChecked)
                tile.uncheck();
        }
    }

    onValueChanged: __apply()

    Row {
        id: __row
        anchors.centerIn: parent
        spacing: 10

        Repeater {
            model: [
                { mode: 0, name: QT_TRANSLATE_NOOP("Mode", "Normal"), icon: "../../Images/Icons/White/Timer.svg" },
                { mode: 1, name: QT_TRANSLATE_NOOP("Mode", "Block"), icon: "../../Images/Icons/White/Block.svg" },
                { mode: 2, name: QT_TRANSLATE_NOOP("Mode", "Free"), icon: "../../Images/Icons/White/PassesSettings.svg" }
            ]
            Mode {
                objectMode: modelData.mode
                objectName: modelData.name
                objectIcon: modelData.icon
                isChecked: modelData.mode === modes.value
                onChecked: function(tileField, tileMode) { modes.value = tileMode; }
            }
        }
    }
}
