.pragma library
.import "Base.js" as JBase
.import "DeviceFlags.js" as JFlags

// The look of a connection row from its flag digits: the first digit tells
// that the line is enabled, the second that it answers; a second digit other
// than 0 also marks a serial line. A text of one digit says neither.

function __digit(flags, position) {
    var text = flags === undefined || flags === null ? "" : String(flags);
    return text.length > 1 && position < text.length ? text.charAt(position) : "";
}

function stateColor(flags) {
    return JFlags.stateColor(JBase.flagFromDescriptor(__digit(flags, 0)),
                             JBase.flagFromDescriptor(__digit(flags, 1)));
}

function typeIcon(flags) {
    var second = __digit(flags, 1);
    return second !== "" && second !== "0" ? "../../Images/Icons/White/Uart.svg"
                                           : "../../Images/Icons/White/Tcp.svg";
}
