.pragma library
.import "Base.js" as JBase

// Card numbers as the operator types them and as the card pop-ups compare
// them.

// The Cyrillic letters that the keys of a to f give on a Russian keyboard.
var __layout = { "ф": "a", "и": "b", "с": "c", "в": "d", "у": "e", "а": "f" };

// Hexadecimal input: digits and a to f in either case stay (letters as
// lower case), the Russian-layout letters of the same keys turn into a to f,
// everything else is dropped.
function filterHex(text) {
    var result = "";
    var source = String(text);
    for (var i = 0; i < source.length; ++i) {
        var c = source.charAt(i);
        var lower = c.toLowerCase();
        if ((c >= "0" && c <= "9") || (lower >= "a" && lower <= "f"))
            result += lower;
        else if (__layout[lower] !== undefined)
            result += __layout[lower];
    }
    return result;
}

// Decimal input: only the digits stay.
function filterDecimal(text) {
    return String(text).replace(/[^0-9]/g, "");
}

function padLeft(text, length) {
    var result = String(text);
    while (result.length < length)
        result = "0" + result;
    return result;
}

// The look-up key of a code: its last six characters, or the code padded
// with "0" to six characters.
function shortcut(code) {
    var text = String(code);
    return text.length >= 6 ? text.substring(text.length - 6) : padLeft(text, 6);
}

// Whether two codes are the same once padded with "0" to the same length.
function sameCode(a, b) {
    var left = String(a);
    var right = String(b);
    var length = Math.max(left.length, right.length);
    return padLeft(left, length).toLowerCase() === padLeft(right, length).toLowerCase();
}

var EventFormat = "yyyy-MM-dd hh:mm:ss";

// The moment of an event's "period", or null when it cannot be read.
function eventMoment(period) {
    if (period instanceof Date)
        return isNaN(period.getTime()) ? null : period;
    if (period === undefined || period === null)
        return null;
    var moment = JBase.dateFromString(String(period), EventFormat);
    return moment instanceof Date && !isNaN(moment.getTime()) ? moment : null;
}

// Whether an event of that period counts for listening that began at since:
// not earlier than since. Periods are written to the second, so since is
// taken to its second.
function isFresh(period, since) {
    var moment = eventMoment(period);
    if (moment === null)
        return false;
    return moment.getTime() >= Math.floor(since.getTime() / 1000) * 1000;
}

// The "Default" view of a card number: the vendor part and the code part
// (the upper and the low 24 bits) as "vendor,code". Typed text keeps its
// digits and the first comma.
function filterDefault(text) {
    var source = String(text);
    var comma = source.indexOf(",");
    if (comma < 0)
        return filterDecimal(source);
    return filterDecimal(source.substring(0, comma)) + "," + filterDecimal(source.substring(comma + 1));
}

// The decimal card number of a "vendor,code" text (a text without a comma is
// the code alone); empty when neither part holds a digit.
function defaultToDecimal(text) {
    var parts = filterDefault(text).split(",");
    var vendor = parts.length > 1 ? parts[0] : "";
    var code = parts.length > 1 ? parts[1] : parts[0];
    if (vendor.length === 0 && code.length === 0)
        return "";
    return String((vendor.length > 0 ? Number(vendor) : 0) * 16777216 + (code.length > 0 ? Number(code) : 0));
}

// The limits of a typed card number: the code part holds 24 bits, the
// vendor part 16 bits, a decimal or hexadecimal number 64 bits.
var CodeLimit = 16777215;
var VendorLimit = 65535;
var DecimalLimit = "18446744073709551615";
var HexDigitsLimit = 16;

function __significant(digits) {
    var text = String(digits).replace(/^0+/, "");
    return text.length > 0 ? text : "0";
}

// Whether a decimal digit text is at most the decimal text limit.
function __notAbove(digits, limit) {
    var text = __significant(digits);
    var bound = String(limit);
    return text.length < bound.length || (text.length === bound.length && text <= bound);
}

// A decimal digit text of any length as lower-case hexadecimal without
// leading zeros; zero gives the empty text.
function decimalToHex(digits) {
    var number = __significant(digits).split("").map(Number);
    var hex = "";
    while (number.length > 1 || number[0] !== 0) {
        var rest = 0;
        var quotient = [];
        for (var i = 0; i < number.length; ++i) {
            var current = rest * 10 + number[i];
            var digit = Math.floor(current / 16);
            rest = current % 16;
            if (quotient.length > 0 || digit > 0)
                quotient.push(digit);
        }
        hex = "0123456789abcdef".charAt(rest) + hex;
        number = quotient.length > 0 ? quotient : [0];
    }
    return hex;
}

// The checks of a typed card number in each view. Each answers
// {"shown": the text to show, "value": the number in lower-case hex} or
// {"error": "format" (not a vendor,code text), "code", "vendor", "decimal"
// or "hex" (the part or number above its limit)}.
function checkDefault(text) {
    var source = String(text).replace(/\s+/g, "");
    if (!/^[0-9]*(,[0-9]*)?$/.test(source))
        return { "error": "format" };
    var parts = source.split(",");
    var vendor = parts.length > 1 ? parts[0] : "";
    var code = parts.length > 1 ? parts[1] : parts[0];
    if (code.length > 0 && !__notAbove(code, String(CodeLimit)))
        return { "error": "code" };
    if (vendor.length > 0 && !__notAbove(vendor, String(VendorLimit)))
        return { "error": "vendor" };
    if (vendor.length === 0 && code.length === 0)
        return { "shown": source, "value": "" };
    // At most 40 bits: exact in a double.
    var number = (vendor.length > 0 ? Number(vendor) : 0) * 16777216 + (code.length > 0 ? Number(code) : 0);
    return { "shown": source, "value": decimalToHex(String(number)) };
}

function checkDecimal(text) {
    var digits = filterDecimal(text);
    if (digits.length > 0 && !__notAbove(digits, DecimalLimit))
        return { "error": "decimal" };
    return { "shown": digits, "value": decimalToHex(digits) };
}

function checkHex(text) {
    var hex = filterHex(text);
    if (hex.replace(/^0+/, "").length > HexDigitsLimit)
        return { "error": "hex" };
    return { "shown": hex, "value": hex };
}
