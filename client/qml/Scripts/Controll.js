.pragma library
// Sizes and colours of the input controls; the whole palette comes along.
Qt.include("Colors.js");

var ListColor = Middle;
var LabelColor = Caption;
var LabelFontSize = 12;
var LabelSubFontSize = 9;
var DescriptionColor = Description;
var BorderColor = Border;
var BorderMargin = 2;
var TextFontSize = 13;
var Margin = 4;
var Radius = 10;
var ItemHeight = 28;
