import QtQuick 2.12
import "../../Scripts/DeviceFlags.js" as JFlags

// A parking channel (a barrier or turnstile).
DeviceRow {
    tag: "ParkingChannels"
    iconSource: "Images/Icons/White/Turnstile.svg"
    iconSize: 22
    iconColor: {
        return JFlags.stateColor(JFlags.flag(flags, 1, 1), JFlags.flag(flags, 2, 2));
    }
}
