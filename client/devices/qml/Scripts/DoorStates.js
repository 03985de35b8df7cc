.pragma library

// The state list of one live access channel: alarm rows, the lock and door
// rows and the last authorisation, at most five rows.
//
// Each entry is either a header {"header": true, "text": key} or a row
// {"header": false, "kind": 0..5, "caption": key or person, "moment": date,
// "translate": bool}. Kinds: 0 closed, 1 open, 2 exit, 3 entry, 4 alarm
// (diamond), 5 offline.

var MaxRows = 5;

// `editor` selects the channel editor's variant: there a forced lock is no
// alarm, and the lock row also covers a forced lock.
function build(channel, editor) {
    var list = [];
    var rows = 0;
    if (!channel)
        return list;
    function header(text) { list.push({ "header": true, "text": text }); }
    function row(kind, caption, moment, translate) {
        list.push({ "header": false, "kind": kind, "caption": caption, "moment": moment,
                    "translate": translate === undefined ? true : translate });
        ++rows;
    }

    if (channel.state() < 2) {
        row(5, "Device offline", channel.stateMoment());
        return list;
    }

    var lock = channel.lockState();
    var door = channel.doorState();
    var lockAlarm = !editor && lock === 2;
    if (channel.isFire() || channel.isCracked() || channel.isDefect() || channel.isSabotage()
            || lockAlarm || door === 2) {
        header("Alarms");
        if (channel.isFire())
            row(4, "Fire alarm", channel.fireMoment());
        if (channel.isCracked())
            row(4, "Device is cracked", channel.crackedMoment());
        if (channel.isDefect())
            row(4, "Device is defected", channel.defectMoment());
        if (channel.isSabotage())
            row(4, "Sabotage", channel.sabotageMoment());
        if (lockAlarm)
            row(4, "Lock is cracked", channel.lockStateMoment());
        else if (door === 2)
            row(4, "Door left open", channel.doorStateMoment());
    }

    if (rows < MaxRows && (editor || lock !== 2)) {
        header("States");
        if (lock === 0)
            row(0, "Lock is closed", channel.lockStateMoment());
        else if (lock === 1)
            row(1, "Lock is open", channel.lockStateMoment());
        else if (lock === 3)
            row(4, "Lock is blocked", channel.lockStateMoment());
        else if (lock === 2 && editor)
            row(4, "Lock is cracked", channel.lockStateMoment());
        if (rows < MaxRows && (door === 0 || door === 1)) {
            if (door === 0)
                row(0, "Door is closed", channel.doorStateMoment());
            else
                row(1, "Door is open", channel.doorStateMoment());
        }
    }

    if (rows < MaxRows && channel.authPerson() !== "") {
        header("Last auth");
        row(channel.authDirection() + 2, channel.authPerson(), channel.authMoment(), false);
    }
    return list;
}

var Badges = ["#32C832", "#F0821E", "#32C832", "#32C832", "#C83200", "#C83200"];
var Icons = ["DoorBlock.svg", "DoorUnlock.svg", "DoorExit.svg", "DoorEntry.svg", "DoorAlarm.svg", "DoorAlarm.svg"];
