import QtQuick 2.12
import QtQuick 2.12 as Quick
import QtGraphicalEffects 1.0
import Tessarin.GraphicElements 1.0
import "../../Scripts/Base.js" as JBase
import "../../Scripts/Plans.js" as JPlans
import "../Common" as Common
import "../Controls"
import "../Controls" as Kit

// The editor of one plan: its name and description, the grid, the drawing
// tools, a property bubble for the selected item, save, delete, import and
// export.
Item {
    id: planEditor

    property var object: null
    property int objectServer: 0
    property int objectId: 0
    property string objectCaption: ""
    property string objectDescription: ""
    property string objectContent: ""
    property real objectAngle: 0
    property real objectScale: 100
    property real objectHorizontal: 0
    property real objectVertical: 0
    property var modelAreas: null
    property var modelChannels: null
    property var modelVideoChannels: null
    // Once a plan is read, later changes of the record do not reload it.
    property bool __following: true
    // The checked tool: "edit", "walls", "doors", "windows", "areas",
    // "labels", "cameras" or "backgrounds".
    property string tool: "edit"
    property int __editorType: 0
    readonly property var toolNames: ["edit", "walls", "doors", "windows", "areas", "labels", "cameras", "backgrounds"]
    readonly property alias scene: __scene
    readonly property alias flickable: __flick
    readonly property alias saveButton: __save
    readonly property alias deleteButton: __delete
    readonly property alias nameField: __name
    readonly property alias descriptionField: __description
    readonly property alias bindingSwitch: __binding
    readonly property alias cellSizeField: __cellSize
    readonly property alias tools: __tools
    readonly property alias characteristicsButton: __characteristics
    readonly property alias propertyPopup: __bubble
    readonly property alias propertyEditor: __editorLoader
    readonly property alias confirmation: __confirm
    readonly property alias confirmOk: __ok
    readonly property alias confirmCancel: __cancel
    ListModel { id: __modelFonts }

    width: 1100
    height: 700

    function setObject(item) {
        object = item;
        objectUpdated();
    }

    function objectUpdated() {
        if (!object || !__following)
            return;
        var wasEmpty = objectId === 0;
        if (objectId === 0 || objectServer === 0) {
            objectId = object.id();
            objectServer = object.server();
        }
        var fields = JPlans.readRecord(object);
        objectCaption = fields.name;
        objectDescription = fields.description;
        objectAngle = fields.angle;
        objectScale = fields.scale;
        objectVertical = fields.vertical;
        objectHorizontal = fields.horizontal;
        __scene.setServer(objectServer);
        if (fields.content !== "") {
            objectContent = fields.content;
            __scene.loadXML(objectContent);
            __following = false;
        }
        var models = JPlans.makeModels(typeof provider !== "undefined" ? provider : null, objectServer,
            { "areas": modelAreas, "channels": modelChannels, "video": modelVideoChannels });
        modelAreas = models.areas;
        modelChannels = models.channels;
        modelVideoChannels = models.video;
        updateDialog();
        if (wasEmpty && objectId > 0 && typeof editView !== "undefined" && editView
                && typeof editView.loadComplite === "function")
            editView.loadComplite("Plans", objectId);
    }

    function updateDialog() {
        __name.value = objectCaption;
        __description.value = objectDescription;
        __save.activate();
    }

    // The drawing tools, in the order of the buttons.
    function setTool(name) {
        switch (name) {
        case "edit": __scene.setEditMode(true); break;
        case "walls": __scene.setWallsMode(true); break;
        case "doors": __scene.setDoorsMode(true); break;
        case "windows": __scene.setWindowsMode(true); break;
        case "areas": __scene.setAreasMode(true); break;
        case "labels": __scene.setLabelsMode(true); break;
        case "cameras": __scene.setCamerasMode(true); break;
        case "backgrounds": __scene.setBackgroundsMode(true); break;
        }
    }

    function params() {
        return JPlans.recordParams(typeof provider !== "undefined" && provider ? provider.createParams() : {},
            __name.value.trim(), __description.value, __scene.createXML(),
            { "angle": objectAngle, "scale": objectScale, "horizontal": objectHorizontal, "vertical": objectVertical },
            objectId);
    }

    function save() {
        if (!object)
            return false;
        var filled = __name.value.trim() !== "";
        if (filled && typeof editView !== "undefined" && editView && typeof editView.checkItems === "function")
            filled = editView.checkItems();
        if (!filled) {
            if (typeof provider !== "undefined" && provider)
                provider.dataProvider().showMessage(2, qsTr("Plan`s save error"), qsTr("Not all required fields are filled in"));
            return false;
        }
        if (objectId === 0)
            object.insertRecord(params());
        else
            object.updateRecord(params());
        if (typeof provider !== "undefined" && provider)
            provider.updateProvider();
        return true;
    }

    function askDelete() {
        if (objectId > 0)
            __confirm.visible = true;
    }

    function confirmDelete() {
        __confirm.visible = false;
        if (!object || objectId <= 0)
            return;
        object.deleteRecord();
        if (typeof provider !== "undefined" && provider)
            provider.updateProvider();
    }

    function importFile(path) { return __scene.importXmlFile(path); }
    function exportFile(path) { return __scene.exportXmlFile(path); }

    // The selected item's data, written by the property editors.
    function itemData(key) {
        var item = __scene.currentItem();
        return item ? item.data(key) : undefined;
    }
    function setItemData(key, value) {
        var item = __scene.currentItem();
        if (item)
            item.setData(key, value);
    }
    function setIndicator(visible) {
        var item = __scene.currentItem();
        if (item)
            item.setIndicatorVisible(visible);
    }
    // A background file: its content as hexadecimal text and its name.
    function chooseBackground(path) {
        setItemData("src", __scene.fileContent(path));
        setItemData("name", __scene.fileName(path));
    }

    function deleteComponents() {
        __editorType = 0;
        __bubble.visible = false;
    }

    // The property bubble of the selected item, beside it.
    function showProperties() {
        var item = __scene.currentItem();
        if (!item || !__characteristics.isChecked) {
            deleteComponents();
            return;
        }
        // A new editor for every selection: the editors read the item once.
        __editorType = 0;
        __editorType = item.typeNumber();
        var point = __scene.mapToItem(planEditor, Number(item.data("x")) + Number(item.data("width")) + 10,
                                      Number(item.data("y")));
        __bubble.x = JPlans.popupX(point.x, __bubble.width, planEditor.width);
        __bubble.y = Math.max(0, Math.min(point.y, planEditor.height - __bubble.height));
        __bubble.visible = __editorType > 0 && __editorLoader.sourceComponent !== null;
    }

    Connections {
        target: planEditor.__following ? planEditor.object : null
        ignoreUnknownSignals: true
        function onUpdated() { planEditor.objectUpdated(); }
    }

    Connections {
        target: typeof itemView !== "undefined" ? itemView : null
        ignoreUnknownSignals: true
        function onRefreshed() { planEditor.__release(); }
    }

    function __release() {
        var models = [modelAreas, modelChannels, modelVideoChannels];
        modelAreas = null;
        modelChannels = null;
        modelVideoChannels = null;
        for (var i = 0; i < models.length; ++i)
            JBase.deleteObject(models[i]);
        object = null;
    }

    Component.onCompleted: {
        var families = Qt.fontFamilies();
        for (var i = 0; i < families.length; ++i)
            __modelFonts.append({ itemValue: i + 1, itemView: families[i], itemIcon: "" });
    }

    Column {
        id: __head
        x: 10
        y: 10
        width: parent.width - 20
        spacing: 6

        Row {
            width: parent.width
            spacing: 6
            MainButton {
                id: __save
                objectName: "saveButton"
                width: 110
                height: 25
                marker: "СОХРАНИТЬ"
                onClicked: planEditor.save()
            }
            ButtonIcon {
                id: __delete
                objectName: "deleteButton"
                width: 46
                height: 23
                enabled: planEditor.objectId > 0
                opacity: enabled ? 1 : 0.4
                buttonImage: "../../Images/Icons/Grey/delete.svg"
                imageColor: JBase.ColorGrey
                onClicked: planEditor.askDelete()
            }
            ButtonSimple {
                objectName: "importButton"
                width: 80
                height: 25
                iconSize: 0
                buttonText: qsTr("Import")
                borderColor: JBase.ColorBorder
                textColor: JBase.ColorImportant
                onClicked: __scene.importXml()
            }
            ButtonSimple {
                objectName: "exportButton"
                width: 80
                height: 25
                iconSize: 0
                buttonText: qsTr("Export")
                borderColor: JBase.ColorBorder
                textColor: JBase.ColorImportant
                onClicked: __scene.exportXml()
            }
        }
        Row {
            width: parent.width
            spacing: 10
            Kit.TextEdit {
                id: __name
                objectName: "nameField"
                width: (parent.width - 10) / 2
                label: qsTr("Name")
                labelWidth: 90
                placeholder: qsTr("Empty")
                controller.notNull: true
            }
            Kit.TextEdit {
                id: __description
                objectName: "descriptionField"
                width: (parent.width - 10) / 2
                label: qsTr("Description")
                labelWidth: 90
                placeholder: qsTr("Empty")
            }
        }
        Row {
            width: parent.width
            spacing: 10
            DipSwitch {
                id: __binding
                objectName: "bindingSwitch"
                width: 260
                label: qsTr("Binding to cells")
                labelWidth: 120
                firstText: QT_TRANSLATE_NOOP("DipSwitch", "No")
                firstIcon: "../../Images/Icons/White/False.svg"
                secondText: QT_TRANSLATE_NOOP("DipSwitch", "Yes")
                secondIcon: "../../Images/Icons/White/True.svg"
                value: __scene.grid && __scene.grid.cellBinding ? 2 : 1
                onChanged: if (__scene.grid) __scene.grid.cellBinding = value === 2
            }
            Kit.TextEdit {
                id: __cellSize
                objectName: "cellSizeField"
                width: 200
                label: qsTr("Cells size")
                labelWidth: 90
                validator: IntValidator { bottom: 2; top: 200 }
                value: __scene.grid ? String(__scene.grid.cellSize) : "15"
                onChanged: {
                    var size = parseInt(value, 10);
                    if (__scene.grid && !isNaN(size) && size >= 2)
                        __scene.grid.cellSize = size;
                }
            }
        }
        Row {
            id: __tools
            objectName: "tools"
            spacing: 4
            Repeater {
                model: [["edit", QT_TR_NOOP("Select")], ["walls", QT_TR_NOOP("Wall")], ["doors", QT_TR_NOOP("Door")],
                        ["windows", QT_TR_NOOP("Window")], ["areas", QT_TR_NOOP("Area")], ["labels", QT_TR_NOOP("Text")],
                        ["cameras", QT_TR_NOOP("Camera")], ["backgrounds", QT_TR_NOOP("Background")]]
                CheckButton {
                    objectName: "tool_" + modelData[0]
                    width: 84
                    caption: qsTr(modelData[1])
                    isDecorated: true
                    isChecked: planEditor.tool === modelData[0]
                    // The button toggles itself: the scene's mode decides.
                    onClicked: {
                        planEditor.setTool(modelData[0]);
                        isChecked = Qt.binding(function() { return planEditor.tool === modelData[0]; });
                    }
                }
            }
            CheckButton {
                id: __characteristics
                objectName: "characteristicsButton"
                width: 120
                caption: qsTr("Characteristics")
                isDecorated: true
                isChecked: true
                onClicked: {
                    planEditor.showProperties();
                }
            }
        }
    }

    Rectangle {
        anchors.top: __head.bottom
        anchors.topMargin: 8
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        clip: true

        Flickable {
            id: __flick
            objectName: "planFlickable"
            anchors.fill: parent
            anchors.margins: 1
            contentWidth: 2000
            contentHeight: 2000
            clip: true

            GraphicScene {
                id: __scene
                objectName: "scene"
                width: 2000
                height: 2000
                onEditModeChanged: planEditor.tool = "edit"
                onWallsModeChanged: planEditor.tool = "walls"
                onDoorsModeChanged: planEditor.tool = "doors"
                onWindowsModeChanged: planEditor.tool = "windows"
                onAreasModeChanged: planEditor.tool = "areas"
                onLabelsModeChanged: planEditor.tool = "labels"
                onCamerasModeChanged: planEditor.tool = "cameras"
                onBackgroundsModeChanged: planEditor.tool = "backgrounds"
                onSceneFix: __flick.interactive = false
                onSceneInteractive: __flick.interactive = true
                onItemSelected: planEditor.showProperties()
                onClicked: planEditor.deleteComponents()
            }
        }
    }

    // The property bubble of the selected item.
    GraphicPopup {
        id: __bubble
        objectName: "propertyPopup"
        width: 300
        height: __editorLoader.item ? __editorLoader.item.height + 30 : 100
        visible: false
        z: 10
        color: "#ffffff"
        border: GraphicBorder { color: "#C6C6C6"; width: 1; radius: 8 }
        layer.enabled: true
        layer.effect: DropShadow { radius: 8; samples: 17; color: "#40000000" }

        Loader {
            id: __editorLoader
            objectName: "propertyEditor"
            x: 15
            y: 15
            width: parent.width - 30
            sourceComponent: planEditor.__editorType === 1 ? __backgroundEditor
                : planEditor.__editorType === 2 ? __areaEditor
                : planEditor.__editorType === 3 ? __wallEditor
                : planEditor.__editorType === 4 ? __doorEditor
                : planEditor.__editorType === 6 ? __labelEditor
                : planEditor.__editorType === 7 ? __cameraEditor : null
        }
    }

    Component {
        id: __backgroundEditor
        Column {
            objectName: "backgroundEditor"
            spacing: 6
            property alias file: __file
            SelectFile {
                id: __file
                objectName: "fileChooser"
                width: parent.width
                caption: qsTr("File")
                emptyText: qsTr("Empty")
                view: String(planEditor.itemData("name") || "")
                onSelected: {
                    planEditor.chooseBackground(value);
                    view = String(planEditor.itemData("name") || "");
                }
            }
        }
    }

    Component {
        id: __wallEditor
        Column {
            objectName: "wallEditor"
            spacing: 6
            property alias kind: __kind
            property alias colour: __colour
            TripleSwitch {
                id: __kind
                objectName: "wallType"
                width: parent.width
                caption: ""
                firstText: qsTr("Wall")
                secondText: qsTr("Partition")
                thirdText: qsTr("Fence")
                value: Math.min(3, Math.max(1, Number(planEditor.itemData("wallType")) || 1))
                onChanged: planEditor.setItemData("wallType", value)
            }
            SelectColor {
                id: __colour
                objectName: "colorChooser"
                width: parent.width
                caption: qsTr("Color")
                Component.onCompleted: setValue(String(planEditor.itemData("color") || ""))
                onSelected: planEditor.setItemData("color", value)
            }
        }
    }

    Component {
        id: __doorEditor
        Column {
            objectName: "doorEditor"
            spacing: 6
            property alias first: __first
            property alias second: __second
            property alias openButton: __open
            ComboBox {
                id: __first
                objectName: "firstChannel"
                width: parent.width
                label: qsTr("Device channel")
                labelWidth: 100
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: planEditor.modelChannels
                isEnable: planEditor.modelChannels !== null
                value: Number(planEditor.itemData("channelId")) || 0
                view: String(planEditor.itemData("channelName") || "")
                onChanged: {
                    planEditor.setItemData("channelId", value);
                    planEditor.setItemData("channelName", view);
                }
            }
            ComboBox {
                id: __second
                objectName: "secondChannel"
                width: parent.width
                label: qsTr("Device channel")
                labelWidth: 100
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: planEditor.modelChannels
                isEnable: planEditor.modelChannels !== null
                value: Number(planEditor.itemData("channelId2")) || 0
                view: String(planEditor.itemData("channelName2") || "")
                onChanged: {
                    planEditor.setItemData("channelId2", value);
                    planEditor.setItemData("channelName2", view);
                }
            }
            Flow {
                width: parent.width
                spacing: 4
                CheckButton {
                    id: __open
                    objectName: "openButton"
                    width: 110
                    caption: qsTr("Open")
                    isDecorated: true
                    onClicked: {
                        if (isChecked)
                            __scene.openCurrentDoor();
                        else
                            __scene.closeCurrentDoor();
                    }
                }
                CheckButton {
                    objectName: "flipHorizontalButton"
                    width: 200
                    caption: qsTr("Flip horizontally")
                    isDecorated: true
                    onClicked: planEditor.setItemData("flipHorizontal", !planEditor.itemData("flipHorizontal"))
                }
                CheckButton {
                    objectName: "flipVerticalButton"
                    width: 200
                    caption: qsTr("Flip vertically")
                    isDecorated: true
                    onClicked: planEditor.setItemData("flipVertical", !planEditor.itemData("flipVertical"))
                }
                CheckButton {
                    objectName: "indicatorButton"
                    width: 110
                    caption: qsTr("Event")
                    isDecorated: true
                    onClicked: {
                        planEditor.setIndicator(isChecked);
                    }
                }
            }
        }
    }

    Component {
        id: __areaEditor
        Column {
            objectName: "areaEditor"
            spacing: 6
            property alias zone: __zone
            property alias colour: __colour
            property alias opacityField: __opacity
            ComboBox {
                id: __zone
                objectName: "zoneChooser"
                width: parent.width
                label: qsTr("Zone")
                labelWidth: 100
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: planEditor.modelAreas
                isEnable: planEditor.modelAreas !== null
                value: Number(planEditor.itemData("objectId")) || 0
                view: String(planEditor.itemData("objectName") || "")
                onChanged: {
                    planEditor.setItemData("objectId", value);
                    planEditor.setItemData("objectName", view);
                }
            }
            SelectColor {
                id: __colour
                objectName: "colorChooser"
                width: parent.width
                caption: qsTr("Color")
                Component.onCompleted: setValue(String(planEditor.itemData("color") || ""))
                onSelected: planEditor.setItemData("color", value)
            }
            Kit.TextEdit {
                id: __opacity
                objectName: "opacityField"
                width: parent.width
                label: qsTr("Opacity")
                labelWidth: 100
                validator: IntValidator { bottom: 0; top: 255 }
                value: String(Number(planEditor.itemData("opacity")) || 0)
                onChanged: {
                    var number = parseInt(value, 10);
                    if (!isNaN(number))
                        planEditor.setItemData("opacity", Math.min(255, Math.max(0, number)));
                }
            }
            CheckButton {
                objectName: "indicatorButton"
                width: 120
                caption: qsTr("Visitors")
                isDecorated: true
                onClicked: {
                    planEditor.setIndicator(isChecked);
                }
            }
        }
    }

    Component {
        id: __labelEditor
        Column {
            objectName: "labelEditor"
            spacing: 6
            property alias textField: __text
            property alias family: __family
            property alias sizeField: __size
            Rectangle {
                width: parent.width
                height: 60
                border.color: JBase.ColorBorder
                Quick.TextEdit {
                    id: __text
                    objectName: "textEditor"
                    anchors.fill: parent
                    anchors.margins: 4
                    wrapMode: Quick.TextEdit.WordWrap
                    font.pixelSize: 12
                    text: String(planEditor.itemData("text") || "")
                    onTextChanged: if (activeFocus) planEditor.setItemData("text", text)
                }
            }
            ComboBox {
                id: __family
                objectName: "fontChooser"
                width: parent.width
                label: qsTr("Font family")
                labelWidth: 100
                placeholder: qsTr("Empty")
                listModel: __modelFonts
                view: String(planEditor.itemData("font") || "")
                onChanged: planEditor.setItemData("font", view)
            }
            Row {
                spacing: 4
                Kit.TextEdit {
                    id: __size
                    objectName: "sizeField"
                    width: 150
                    label: qsTr("Size")
                    labelWidth: 60
                    validator: IntValidator { bottom: 1; top: 400 }
                    value: String(Number(planEditor.itemData("size")) || 12)
                    onChanged: {
                        var number = parseInt(value, 10);
                        if (!isNaN(number) && number > 0)
                            planEditor.setItemData("size", number);
                    }
                }
                CheckButton {
                    objectName: "boldButton"
                    width: 40
                    caption: "B"
                    isDecorated: true
                    isChecked: Boolean(planEditor.itemData("bold"))
                    onClicked: {
                        planEditor.setItemData("bold", isChecked);
                    }
                }
                CheckButton {
                    objectName: "italicButton"
                    width: 40
                    caption: "I"
                    isDecorated: true
                    isChecked: Boolean(planEditor.itemData("italic"))
                    onClicked: {
                        planEditor.setItemData("italic", isChecked);
                    }
                }
            }
        }
    }

    Component {
        id: __cameraEditor
        Column {
            objectName: "cameraEditor"
            spacing: 6
            property alias channel: __channel
            property alias stream: __stream
            ComboBox {
                id: __channel
                objectName: "videoChannel"
                width: parent.width
                label: qsTr("Video channel")
                labelWidth: 100
                placeholder: qsTr("Empty")
                type: ComboBox.ListTypes.Tree
                treeModel: planEditor.modelVideoChannels
                isEnable: planEditor.modelVideoChannels !== null
                value: Number(planEditor.itemData("channelId")) || 0
                view: String(planEditor.itemData("channelName") || "")
                onChanged: {
                    planEditor.setItemData("channelId", value);
                    planEditor.setItemData("channelName", view);
                }
            }
            DipSwitch {
                id: __stream
                objectName: "streamSwitch"
                width: parent.width
                label: ""
                labelWidth: 0
                firstText: qsTr("Sub stream")
                secondText: qsTr("Main stream")
                value: Number(planEditor.itemData("stream")) === 0 ? 2 : 1
                onChanged: planEditor.setItemData("stream", value === 2 ? 0 : 1)
            }
            CheckButton {
                objectName: "indicatorButton"
                width: 120
                caption: qsTr("Video")
                isDecorated: true
                onClicked: {
                    planEditor.setIndicator(isChecked);
                }
            }
        }
    }

    // The question before a plan is deleted.
    Rectangle {
        id: __confirm
        objectName: "deleteConfirmation"
        visible: false
        anchors.centerIn: parent
        z: 20
        width: 360
        height: 150
        radius: 6
        color: JBase.ColorWhite
        border.color: JBase.ColorBorder
        Column {
            anchors.centerIn: parent
            width: parent.width - 30
            spacing: 10
            Text { text: qsTr("Attention"); font.bold: true; font.pixelSize: 14; color: JBase.ColorError }
            Text {
                objectName: "confirmationText"
                width: parent.width
                wrapMode: Text.WordWrap
                text: qsTr("The current territory plan will be deleted! Continue?")
                font.pixelSize: 12
                color: JBase.ColorImportant
            }
            Row {
                spacing: 8
                ButtonSimple {
                    id: __ok
                    objectName: "confirmOk"
                    width: 80
                    height: 26
                    iconSize: 0
                    buttonText: qsTr("Ok")
                    borderColor: JBase.ColorBorder
                    onClicked: planEditor.confirmDelete()
                }
                ButtonSimple {
                    id: __cancel
                    objectName: "confirmCancel"
                    width: 80
                    height: 26
                    iconSize: 0
                    buttonText: qsTr("Cancel")
                    borderColor: JBase.ColorBorder
                    onClicked: __confirm.visible = false
                }
            }
        }
    }
}
