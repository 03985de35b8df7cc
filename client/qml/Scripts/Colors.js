.pragma library
// The palette of the visual style.
var Deep = "#E3E6ED";
var Middle = "#F7F8FC";
var Nearby = "#FAFAFA";
var Caption = "#808080";
var Description = "#999999";
var Border = "#E6E6E6";
var Important = "#4D4D4D";
var Attantion = "#EE7E4E";
var Active = "#6BC57F";
var Error = "#B8623D";
var Enable = "#76838B";
var Disable = "#CDCBC6";
var Green = "#339966";
var Grey = "#77848c";
var White = "#FFFFFF";
var Transparent = "#00000000";
