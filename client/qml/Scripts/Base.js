.pragma library
// Colours of the pages and the helpers every page uses.

var ColorBackgroundDark = "#E3E6ED";
var ColorBackgroundMiddle = "#F7F8FC";
var ColorBackgroundLite = "#FAFAFA";
var ColorEventItemDefault = "#A5ABBD";
var ColorEventItemNormal = "#4DBA77";
var ColorEventItemAttantion = "#BA704D";
var ColorEventItemAlarm = "#996633";
var ColorEventBackgroundDefault = ColorBackgroundMiddle;
var ColorEventBackgroundNormal = "#EBFFF3";
var ColorEventBackgroundAttantion = "#FAEEE8";
var ColorEventBackgroundAlarm = "#FFDAD9";
var ColorImportant = "#4D4D4D";
var ColorCaption = "#808080";
var ColorDescription = "#999999";
var ColorAttantion = "#EE7E4E";
var ColorActive = "#6BC57F";
var ColorError = "#B8623D";
var ColorEnable = "#76838B";
var ColorDisable = "#CDCBC6";
var ColorBorder = "#E6E6E6";
var ColorGreen = "#339966";
var ColorGrey = "#77848c";
var ColorWhite = "#FFFFFF";
var ColorTransparent = "#00000000";

var __locale = Qt.locale("ru_RU");

function dateFromString(value, format) {
    return Date.fromLocaleString(__locale, value, format);
}

function formatedDate(date, format) {
    return date.toLocaleString(__locale, format);
}

// Destroys the children of `item` named `name`, or all of them for an empty name.
function deleteComponents(item, name) {
    if (!item)
        return;
    var children = [];
    for (var i = 0; i < item.children.length; ++i)
        children.push(item.children[i]);
    for (var j = 0; j < children.length; ++j) {
        if (!name || children[j].objectName === name)
            children[j].destroy();
    }
}

// Models handed out by the object provider release themselves.
function deleteObject(object) {
    if (object)
        object.deleteThis();
}

// A descriptor flag is set only by the text "1".
function flagFromDescriptor(flag) {
    return flag === "1";
}

function __clamp(value, low, high) {
    return Math.min(Math.max(value, low), high);
}

function itemPartWidth(parentWidth) {
    if (parentWidth < 1300)
        return 680;
    return __clamp(parentWidth * 0.6, 750, 900);
}

function listPartWidth(parentWidth) {
    if (parentWidth < 1300)
        return 270;
    return __clamp(parentWidth * 0.3, 270, 300);
}

function paramBoolean(object, param) {
    if (!object)
        return false;
    return Boolean(object.value(param));
}

function paramDateTime(object, param) {
    if (!object)
        return new Date();
    return Date.fromLocaleString(__locale, object.view(param), "yyyy-MM-dd hh:mm:ss");
}

function paramLink(object, param) {
    if (!object)
        return 0;
    return object.link(param);
}

function paramView(object, param) {
    if (!object)
        return "";
    return object.view(param);
}
