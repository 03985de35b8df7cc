import QtQuick 2.12
import Tessarin.Video 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Controll.js" as JControll
import "../Controls"

// The editor of a video server's channel: its live picture, name and
// activity, the four imaging settings (sent to the server at once), the video
// profiles with their sound, the recording mode and schedule, the detector
// settings popups and the archive export. "SAVE ITEM" writes the channel and
// every changed profile.
Item {
    id: page

    property var object: null
    property var objectProfiles: null
    property var modelWriteSchedules: null
    property int objectId: 0
    property int objectServer: 0
    property string objectName: ""
    property bool objectEnable: false
    property int objectBrightness: 50
    property int objectContrast: 50
    property int objectSaturation: 50
    property int objectSharpness: 50
    property int objectWriteMode: 0
    property int objectWriteSchedule: 0
    property string objectModule: ""
    property var objectMotionDetector: ({})
    property var objectLineDetector: ({})
    property var objectTamperDetector: ({})
    property var objectEntryDetector: ({})
    property var objectExitDetector: ({})
    property string objectCodec: "H264"
    property var profilesSettings: []
    property bool objectEnableAudio: true
    property string objectSoundCodec: ""
    property int objectSoundBitrate: 0
    property var soundSettings: ({})
    property var popupPlayer: null
    // Detector fields whose text is no JSON: written back as read unless
    // their popup was applied.
    property var rawDetectors: ({})

    readonly property alias player: __player
    readonly property alias nameField: __name
    readonly property alias activeCheck: __active
    readonly property alias writeMode: __writeMode
    readonly property alias scheduleField: __schedule
    readonly property alias detectors: __detectors
    readonly property alias profilesArea: __profilesArea
    readonly property alias soundGroup: __soundGroup
    readonly property alias soundSwitch: __soundSwitch
    readonly property alias soundCodecs: __soundCodecs
    readonly property alias soundBitrates: __soundBitrates
    readonly property alias exportButton: __export
    readonly property var sliders: [__brightness, __contrast, __saturation, __sharpness]

    function __editView() {
        return typeof editView !== "undefined" ? editView : null;
    }

    function setObject(value) {
        object = value;
        objectUpdated();
    }

    // The parsed JSON text of a detector field; an empty text is "{}". A text
    // that is no JSON object opens as {} and is kept aside as read.
    function __detector(field) {
        var text = JBase.paramView(object, field);
        var raw = rawDetectors;
        delete raw[field];
        if (!text || text.length === 0)
            text = "{}";
        var parsed = null;
        try {
            parsed = JSON.parse(text);
        } catch (e) {
            parsed = null;
        }
        if (parsed === null || typeof parsed !== "object" || Array.isArray(parsed)) {
            raw[field] = text;
            parsed = {};
        }
        rawDetectors = raw;
        return parsed;
    }

    function objectUpdated() {
        if (!object)
            return;
        var first = objectId === 0 && objectServer === 0;
        objectId = object.id();
        objectServer = object.server();
        objectName = JBase.paramView(object, "name");
        objectEnable = JBase.paramBoolean(object, "enable");
        objectBrightness = parseInt(object.value("brightness")) || 0;
        objectContrast = parseInt(object.value("contrast")) || 0;
        objectSaturation = parseInt(object.value("saturation")) || 0;
        objectSharpness = parseInt(object.value("sharpness")) || 0;
        objectWriteMode = parseInt(object.value("write_mode")) || 0;
        objectWriteSchedule = JBase.paramLink(object, "schedule");
        objectModule = JBase.paramView(object, "module");
        objectMotionDetector = __detector("motion_detector");
        objectLineDetector = __detector("line_detector");
        objectTamperDetector = __detector("tamper_detector");
        if (objectId > 0 && objectServer > 0 && !objectProfiles) {
            objectProfiles = provider.createList("VideoServerProfiles", objectServer, { ":channel": objectId });
            if (!modelWriteSchedules)
                modelWriteSchedules = provider.sectionModelCached("VideoServerSchedules", objectServer);
        }
        updateDialog();
        if (first && objectId > 0 && __editView())
            __editView().loadComplite("VideoServerChannels", objectId);
    }

    function updateDialog() {
        __name.setValue(objectName);
        __active.setValue(objectEnable);
        __writeMode.setValue(objectWriteMode);
        __schedule.value = objectWriteSchedule;
        __schedule.view = objectWriteSchedule > 0 ? JBase.paramView(object, "schedule") : "";
        __brightness.setValue(objectBrightness);
        __contrast.setValue(objectContrast);
        __saturation.setValue(objectSaturation);
        __sharpness.setValue(objectSharpness);
        __player.mute = true;
        __player.channel = objectId;
        __player.server = objectServer;
        __player.nPlay();
    }

    function changeImaginSettings() {
        if (!object || objectId <= 0)
            return;
        object.execute("changeVideoChannelImaginSettings(params)", {
            "id": objectId, "brightness": objectBrightness, "contrast": objectContrast,
            "saturation": objectSaturation, "sharpness": objectSharpness });
    }

    function resetImaging() {
        for (var i = 0; i < sliders.length; ++i)
            sliders[i].setValue(50);
    }

    function __parsed(text) {
        if (!text || text.length === 0)
            return {};
        try {
            var value = JSON.parse(text);
            return value && typeof value === "object" && !Array.isArray(value) ? value : {};
        } catch (e) {
            return {};
        }
    }

    function profilesUpdated() {
        var settings = [];
        soundSettings = {};
        JBase.deleteComponents(__profilesArea, "");
        var list = objectProfiles;
        var count = list ? list.rowCount() : 0;
        for (var i = 0; i < count; ++i) {
            var abilities = __parsed(list.view(i, "videocodec_abilities"));
            var entry = {
                "id": list.id(i),
                "name": list.view(i, "name"),
                "write": Boolean(list.value(i, "writable")),
                "resolution": list.view(i, "resolution"),
                "bitrate": parseInt(list.value(i, "videocodec_bitrate")) || 0,
                "framerate": parseInt(list.value(i, "videocodec_framerate")) || 0,
                "soundCodec": list.view(i, "audiocodec"),
                "soundBitrate": parseInt(list.value(i, "audiocodec_bitrate")) || 0,
                "enableAudio": Boolean(list.value(i, "enable_audio")),
                "soundAbilities": __parsed(list.view(i, "audiocodec_abilities")),
                "changed": false
            };
            settings.push(entry);
            if (i === 0) {
                soundSettings = entry.soundAbilities;
                objectSoundCodec = entry.soundCodec;
                objectEnableAudio = entry.enableAudio;
                objectSoundBitrate = objectModule === "Isapi" ? 0 : entry.soundBitrate;
            }
            var codec = list.view(i, "videocodec");
            var ability = abilities[codec];
            var resolutions = [];
            if (ability && Array.isArray(ability.resolutions)) {
                for (var r = 0; r < ability.resolutions.length; ++r) {
                    var resolution = ability.resolutions[r];
                    if (resolution && resolution.resolution !== undefined)
                        resolutions.push(String(resolution.resolution));
                }
            }
            var chosen = resolutions.indexOf(entry.resolution);
            if (resolutions.length > 0) {
                if (chosen < 0)
                    chosen = 0;
                entry.resolution = resolutions[chosen];
            }
            __profileRow.createObject(__profilesArea, {
                "y": 10 + 35 * i, "index": i, "entry": entry, "resolutions": resolutions,
                "chosenResolution": chosen, "objectName": "profile" + i });
        }
        profilesSettings = settings;
        __soundSwitch.setValue(objectEnableAudio);
        __profilesArea.height = 10 + 35 * count;
        updateSound();
    }

    function updateSound() {
        var keys = Object.keys(soundSettings || {}).sort();
        __soundCodecs.options = keys;
        __soundCodecs.currentIndex = keys.indexOf(objectSoundCodec);
        __soundGroup.visible = keys.length > 0;
        updateSoundBitrate();
    }

    function updateSoundBitrate() {
        var entry = soundSettings ? soundSettings[objectSoundCodec] : undefined;
        if (!entry)
            return;
        var bitrates = Array.isArray(entry.bitrates) ? entry.bitrates : null;
        __soundBitrateTitle.visible = bitrates !== null;
        __soundBitrates.visible = bitrates !== null;
        if (!bitrates)
            return;
        var texts = [];
        var chosen = -1;
        for (var i = 0; i < bitrates.length; ++i) {
            texts.push(String(bitrates[i]));
            if (Number(bitrates[i]) === objectSoundBitrate)
                chosen = i;
        }
        __soundBitrates.options = texts;
        __soundBitrates.currentIndex = chosen;
    }

    function soundToggled(flag) {
        objectEnableAudio = flag;
        for (var i = 0; i < profilesSettings.length; ++i) {
            profilesSettings[i].enableAudio = flag;
            profilesSettings[i].changed = true;
        }
    }

    function __detectorText(field, settings) {
        if (rawDetectors[field] !== undefined)
            return rawDetectors[field];
        return JSON.stringify(settings);
    }

    function save() {
        objectName = __name.value.trim();
        if (objectName.length === 0 || !object)
            return;
        object.updateRecord({
            ":name": objectName,
            ":enable": __active.value,
            ":brightness": __brightness.value,
            ":contrast": __contrast.value,
            ":saturation": __saturation.value,
            ":sharpness": __sharpness.value,
            ":write_mode": __writeMode.value,
            ":motion_detector": __detectorText("motion_detector", objectMotionDetector),
            ":line_detector": __detectorText("line_detector", objectLineDetector),
            ":tamper_detector": __detectorText("tamper_detector", objectTamperDetector),
            ":schedule": __schedule.value,
            ":id": objectId
        });
        if (!objectProfiles)
            return;
        for (var i = 0; i < profilesSettings.length; ++i) {
            var entry = profilesSettings[i];
            if (!entry.changed)
                continue;
            objectProfiles.updateRecord({
                ":id": entry.id, ":name": entry.name, ":writable": entry.write, ":resolution": entry.resolution,
                ":videocodec_bitrate": entry.bitrate, ":videocodec_framerate": entry.framerate,
                ":enable_audio": entry.enableAudio }, objectServer);
        }
    }

    function exportArchive() {
        if (objectId === 0 || objectServer === 0 || !objectEnable)
            return false;
        provider.openItemDialog("Items/VideoExporter.qml", "", qsTr("Video archive export"), 0, objectServer,
                                { "server": objectServer, "channel": objectId, "channelName": __name.value }, 365);
        return true;
    }

    // A detector popup in the edit view's popup panel, filled and started.
    function __openDetector(component, x, y, height, settings, applied) {
        var view = __editView();
        var panel = view ? view.popup : null;
        if (!panel)
            return null;
        JBase.deleteComponents(panel.container, "");
        panel.container.color = JControll.ListColor;
        panel.container.border.color = JControll.BorderColor;
        panel.container.radius = 10;
        panel.container.x = x;
        panel.container.y = y;
        panel.container.width = 500;
        panel.appearanceValue = height;
        var content = component.createObject(panel.container, { "page": page });
        content.objectName = "popupComponent";
        content.player.mute = true;
        content.player.channel = objectId;
        content.player.server = objectServer;
        content.player.nPlay();
        content.schedule.fromJson(settings && typeof settings.schedule === "object" && settings.schedule
                                  ? settings.schedule : {});
        if (applied)
            content.applied.connect(applied);
        popupPlayer = content.player;
        panel.show();
        return content;
    }

    function __detectorApplied(field) {
        return function() {
            var raw = rawDetectors;
            delete raw[field];
            rawDetectors = raw;
        };
    }

    function editMoveDetector(gx, gy) {
        var content = __openDetector(__motionPopup, gx - 500, gy - 10, 700, objectMotionDetector,
                                     __detectorApplied("motion_detector"));
        if (!content)
            return null;
        var settings = objectMotionDetector;
        if (typeof settings.rowCount === "number")
            content.mesh.rowCount = settings.rowCount;
        if (typeof settings.columnCount === "number")
            content.mesh.columnCount = settings.columnCount;
        if (Array.isArray(settings.mask))
            content.mesh.mask = settings.mask;
        return content;
    }

    function editLineDetector(gx, gy) {
        var content = __openDetector(__linePopup, gx - 490, gy - 80, 700, objectLineDetector,
                                     __detectorApplied("line_detector"));
        if (content)
            content.frontier.json = objectLineDetector;
        return content;
    }

    function editEntryDetector(gx, gy) {
        return __openDetector(__entryPopup, gx - 490, gy - 80, 700, objectEntryDetector, null);
    }

    function editExitDetector(gx, gy) {
        return __openDetector(__entryPopup, gx - 490, gy - 80, 700, objectEntryDetector, null);
    }

    function editTamperDetector(gx, gy) {
        return __openDetector(__tamperPopup, gx - 545, gy - 380, 675, objectTamperDetector,
                              __detectorApplied("tamper_detector"));
    }

    function openDetectorRow(index, button) {
        var view = __editView();
        var point = view ? button.mapToItem(view, 0, 0) : Qt.point(0, 0);
        var openers = [editMoveDetector, null, null, null, null, editEntryDetector, editExitDetector,
                       editLineDetector, null, null, null, editTamperDetector];
        var opener = openers[index];
        return opener ? opener(point.x, point.y) : null;
    }

    function playerFullscreen() {
        var view = __editView();
        if (!view)
            return;
        var panel = view.fullscreen;
        __player.parent = panel;
        __player.x = 0;
        __player.y = 0;
        __player.width = Qt.binding(function() { return view.width; });
        __player.height = Qt.binding(function() { return view.height; });
        panel.visible = true;
    }

    function playerInframe() {
        __player.parent = __playerPlace;
        __player.x = 0;
        __player.y = 0;
        __player.width = Qt.binding(function() { return __playerPlace.width; });
        __player.height = Qt.binding(function() { return __playerPlace.height; });
        var view = __editView();
        if (view)
            view.fullscreen.visible = false;
    }

    function openCalendar() {
        var view = __editView();
        if (!view)
            return null;
        var panel = view.popup;
        JBase.deleteComponents(panel.container, "");
        var corner = __playerPlace.mapToItem(view, 0, 0);
        panel.container.radius = 6;
        panel.container.x = corner.x + 180;
        panel.container.y = corner.y + __playerPlace.height - 247;
        panel.container.width = 242;
        panel.appearanceValue = 242;
        var calendar = __calendar.createObject(panel.container, {
            "availableDays": __player.availableDays(), "objectName": "popupComponent" });
        calendar.setValue(__player.day);
        calendar.selected.connect(function() {
            __player.day = calendar.selectedDate;
            __player.resume();
            panel.hide();
        });
        panel.show();
        return calendar;
    }

    function openDimentions() {
        var view = __editView();
        if (!view)
            return null;
        var panel = view.popup;
        JBase.deleteComponents(panel.container, "");
        var names = { 1: "CIF", 2: "VGA", 3: "HD", 4: "FHD", 5: "4K", 6: "8K" };
        var choices = [{ "value": 0, "text": qsTr("Auto") }];
        var values = __player.dimentions();
        for (var i = 0; i < values.length; ++i) {
            if (names[values[i]] !== undefined)
                choices.push({ "value": values[i], "text": names[values[i]] });
        }
        var corner = __playerPlace.mapToItem(view, __playerPlace.width - 75, __playerPlace.height - 35);
        panel.container.color = "#4b000000";
        panel.container.border.color = "#70000000";
        panel.container.radius = 6;
        panel.container.width = 70;
        panel.container.x = corner.x;
        panel.container.y = corner.y - 24 * choices.length;
        panel.appearanceValue = 24 * choices.length;
        var list = __dimentionList.createObject(panel.container, { "choices": choices, "objectName": "popupComponent" });
        list.picked.connect(function(value) {
            __player.selectDimention(value);
            panel.hide();
        });
        panel.show();
        return list;
    }

    Connections {
        target: page.object
        ignoreUnknownSignals: true
        function onUpdated() { page.objectUpdated(); }
    }

    Connections {
        target: page.objectProfiles
        ignoreUnknownSignals: true
        function onUpdated() { page.profilesUpdated(); }
    }

    Connections {
        target: page.__editView() ? page.__editView().popup : null
        ignoreUnknownSignals: true
        function onHiden() {
            if (page.popupPlayer)
                page.popupPlayer.nStop();
            page.popupPlayer = null;
        }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() {
            var record = page.object;
            page.object = null;
            JBase.deleteObject(page.modelWriteSchedules);
            JBase.deleteObject(page.objectProfiles);
            page.modelWriteSchedules = null;
            page.objectProfiles = null;
            __player.nStop();
            if (record)
                record.deleteThis();
            if (itemView.loader)
                JBase.deleteComponents(itemView.loader, "");
        }
    }

    Component { id: __motionPopup; PopupMotionDetectorSettings {} }
    Component { id: __linePopup; PopupLineDetectorSettings {} }
    Component { id: __entryPopup; PopupEntryDetectorSettings {} }
    Component { id: __tamperPopup; PopupTamperDetectorSettings {} }
    Component { id: __calendar; CalendarNew { width: 242; height: 242 } }
    Component {
        id: __dimentionList
        Column {
            property var choices: []
            signal picked(int value)
            Repeater {
                model: parent.choices
                Item {
                    width: 70
                    height: 24
                    Text {
                        anchors.centerIn: parent
                        text: modelData.text
                        color: JControll.White
                        font.pixelSize: 11
                    }
                    MouseArea { anchors.fill: parent; onClicked: parent.parent.picked(modelData.value) }
                }
            }
        }
    }

    Component {
        id: __profileRow
        Row {
            id: row
            property int index: 0
            property var entry: ({})
            property var resolutions: []
            property int chosenResolution: -1
            x: 10
            spacing: 10
            height: 30

            function edited(member, value) {
                entry[member] = value;
                entry.changed = true;
            }

            CheckSlider {
                objectName: "profileWrite"
                width: 60
                anchors.verticalCenter: parent.verticalCenter
                Component.onCompleted: setValue(row.entry.write)
                onChanged: row.edited("write", value)
            }
            VideoTextField {
                objectName: "profileName"
                width: 140
                text: row.entry.name
                onEdited: row.edited("name", text)
            }
            VideoChoiceList {
                objectName: "profileResolution"
                width: 110
                anchors.verticalCenter: parent.verticalCenter
                options: row.resolutions
                currentIndex: row.chosenResolution
                onChosen: row.edited("resolution", options[index])
            }
            VideoTextField {
                objectName: "profileBitrate"
                width: 70
                numeric: true
                text: String(row.entry.bitrate)
                onEdited: row.edited("bitrate", parseInt(text) || 0)
            }
            VideoTextField {
                objectName: "profileFramerate"
                width: 50
                numeric: true
                text: String(row.entry.framerate)
                onEdited: row.edited("framerate", parseInt(text) || 0)
            }
        }
    }

    Flickable {
        id: __flick
        anchors.fill: parent
        anchors.margins: 16
        contentHeight: __column.height + 20
        clip: true

        Column {
            id: __column
            width: parent.width
            spacing: 12

            Item {
                id: __playerPlace
                objectName: "playerPlace"
                width: Math.min(parent.width, 640)
                height: width * 9 / 16

                VideoPlayer {
                    id: __player
                    objectName: "channelPlayer"
                    width: __playerPlace.width
                    height: __playerPlace.height
                    onPositionChanged: {
                        if (position === 1)
                            page.playerFullscreen();
                        else
                            page.playerInframe();
                    }
                    onCalendarClicked: page.openCalendar()
                    onDimentionsClicked: page.openDimentions()
                }
            }

            CaptionEdit {
                id: __name
                objectName: "channelName"
                width: Math.min(parent.width, 500)
                placeholder: qsTr("Channel name")
                controller.notNull: true
            }

            Row {
                spacing: 8
                CheckSlider {
                    id: __active
                    objectName: "channelActive"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Active")
                    font.pixelSize: JControll.LabelFontSize
                    color: JControll.LabelColor
                }
            }

            Row {
                spacing: 12
                MainButton {
                    objectName: "saveItem"
                    width: 140
                    height: 30
                    marker: qsTr("SAVE ITEM")
                    markerSize: 12
                    onClicked: page.save()
                }
                Button {
                    id: __export
                    objectName: "exportArchive"
                    width: 30
                    height: 30
                    buttonImage: "../../Images/Icons/White/Entry.svg"
                    imageColor: JControll.DescriptionColor
                    opacity: page.objectId !== 0 && page.objectServer !== 0 && page.objectEnable ? 1 : 0.4
                    onClicked: page.exportArchive()
                }
            }

            Group {
                objectName: "imagingGroup"
                width: parent.width
                header.text: QT_TRANSLATE_NOOP("Header", "Image settings")
                spacing: 6
                VideoSettingsItem {
                    id: __brightness
                    objectName: "brightness"
                    width: Math.min(parent.width, 400)
                    caption: qsTr("Brightness")
                    icon: "brightness.svg"
                    onChanged: { page.objectBrightness = value; page.changeImaginSettings(); }
                }
                VideoSettingsItem {
                    id: __contrast
                    objectName: "contrast"
                    width: Math.min(parent.width, 400)
                    caption: qsTr("Contrast")
                    icon: "contrast.svg"
                    onChanged: { page.objectContrast = value; page.changeImaginSettings(); }
                }
                VideoSettingsItem {
                    id: __saturation
                    objectName: "saturation"
                    width: Math.min(parent.width, 400)
                    caption: qsTr("Saturation")
                    icon: "saturation.svg"
                    onChanged: { page.objectSaturation = value; page.changeImaginSettings(); }
                }
                VideoSettingsItem {
                    id: __sharpness
                    objectName: "sharpness"
                    width: Math.min(parent.width, 400)
                    caption: qsTr("Sharpness")
                    icon: "sharpness.svg"
                    onChanged: { page.objectSharpness = value; page.changeImaginSettings(); }
                }
                ButtonSimple {
                    objectName: "resetImaging"
                    width: 85
                    height: 20
                    buttonImage: ""
                    buttonText: qsTr("Reset")
                    pixelSize: 11
                    textColor: JControll.DescriptionColor
                    borderColor: JControll.DescriptionColor
                    onClicked: page.resetImaging()
                }
            }

            Group {
                objectName: "threadsGroup"
                width: parent.width
                header.text: QT_TRANSLATE_NOOP("Header", "Threads")
                Row {
                    x: 10
                    spacing: 10
                    Repeater {
                        model: [{ "t": qsTr("Record"), "w": 60 }, { "t": qsTr("Name"), "w": 140 },
                                { "t": qsTr("Resolution"), "w": 110 }, { "t": qsTr("Bitrate"), "w": 70 },
                                { "t": qsTr("FPS"), "w": 50 }]
                        Text {
                            width: modelData.w
                            text: modelData.t
                            font.pixelSize: 11
                            color: JControll.DescriptionColor
                        }
                    }
                }
                Item {
                    id: __profilesArea
                    objectName: "profilesArea"
                    width: parent.width
                    height: 10
                }
                Row {
                    spacing: 8
                    x: 10
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Codec")
                        font.pixelSize: JControll.LabelFontSize
                        color: JControll.LabelColor
                    }
                    VideoChoiceList {
                        objectName: "videoCodec"
                        options: ["H264"]
                        currentIndex: 0
                        onChosen: page.objectCodec = options[index]
                    }
                }
            }

            Group {
                id: __soundGroup
                objectName: "soundGroup"
                width: parent.width
                visible: false
                header.text: QT_TRANSLATE_NOOP("Header", "Sound")
                Row {
                    x: 10
                    spacing: 10
                    CheckSlider {
                        id: __soundSwitch
                        objectName: "soundSwitch"
                        onChanged: page.soundToggled(value)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Sound codec")
                        font.pixelSize: JControll.LabelFontSize
                        color: JControll.LabelColor
                    }
                    VideoChoiceList {
                        id: __soundCodecs
                        objectName: "soundCodecs"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        id: __soundBitrateTitle
                        objectName: "soundBitrateTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Bitrate")
                        font.pixelSize: JControll.LabelFontSize
                        color: JControll.LabelColor
                    }
                    VideoChoiceList {
                        id: __soundBitrates
                        objectName: "soundBitrates"
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }

            Group {
                objectName: "recordGroup"
                width: parent.width
                header.text: QT_TRANSLATE_NOOP("Header", "Recording")
                spacing: 8
                VideoWriteModeSwitch {
                    id: __writeMode
                    objectName: "writeMode"
                    onChanged: page.objectWriteMode = value
                }
                ComboBox {
                    id: __schedule
                    objectName: "writeSchedule"
                    width: Math.min(parent.width, 440)
                    visible: __writeMode.value === 5
                    label: qsTr("Schedule")
                    labelWidth: 110
                    placeholder: qsTr("Empty")
                    type: ComboBox.ListTypes.Tree
                    treeModel: page.modelWriteSchedules
                }
            }

            Group {
                id: __detectors
                objectName: "detectorsGroup"
                width: parent.width
                visible: page.objectId > 0 && page.objectModule.length > 0 && page.objectModule !== "Onvif"
                header.text: QT_TRANSLATE_NOOP("Header", "Detectors")
                Repeater {
                    objectName: "detectorRows"
                    model: [qsTr("Move detection"), qsTr("Human detection"), qsTr("Face detection"),
                            qsTr("Car detection"), qsTr("Car number detection"), qsTr("Area intrusion"),
                            qsTr("Area leaving"), qsTr("Line intersection"), qsTr("Abandoned object"),
                            qsTr("Fire"), qsTr("Sabotage"), qsTr("Tamper detection")]
                    Row {
                        x: 10
                        spacing: 10
                        height: 30
                        CheckSlider {
                            id: __rowSwitch
                            objectName: "detectorSwitch" + index
                            anchors.verticalCenter: parent.verticalCenter
                            Component.onCompleted: setValue(true)
                        }
                        Text {
                            width: 240
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData
                            font.pixelSize: JControll.LabelFontSize
                            color: JControll.LabelColor
                        }
                        Button {
                            id: __options
                            objectName: "detectorOptions" + index
                            width: 24
                            height: 24
                            anchors.verticalCenter: parent.verticalCenter
                            buttonImage: "../../Images/Icons/White/options.svg"
                            imageColor: JControll.LabelColor
                            onClicked: {
                                if (__rowSwitch.value)
                                    page.openDetectorRow(index, __options);
                            }
                        }
                    }
                }
            }
        }
    }
}
