import QtQuick 2.12
import "../../Scripts/Base.js" as JBase

// A notification agent in the agents tree: the icon of its module (e-mail,
// SMS or Telegram), active while the agent is on and green while it is also
// the default one; its name and its description.
DeviceRow {
    tag: "InfoAgents"
    iconSize: 23
    descriptionSize: 9
    emptyDescription: "<...>"
    iconSource: {
        var kind = flags.charAt(0);
        return kind === "1" ? "Images/Icons/White/Email.svg"
             : (kind === "3" ? "Images/Icons/White/Telegram.svg" : "Images/Icons/White/Sms.svg");
    }
    iconColor: flags.charAt(1) !== "1" ? JBase.ColorDescription
             : (flags.charAt(2) === "1" ? JBase.ColorGreen : JBase.ColorActive)
}
