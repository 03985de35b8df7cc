import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Controls"
import "qrc:/Dialogs/Delegates"

Item {
    id: root
    width: 600
    height: 400

    // A channel with every state cleared, then the given changes.
    function channelState(changes) {
        var base = { "state": 2, "state_moment": "2026-12-01T08:00:00", "lock_state": 0,
                     "lock_state_moment": "2026-12-01T08:01:00", "door_state": 0,
                     "door_state_moment": "2026-12-01T08:02:00", "defect_state": false,
                     "defect_state_moment": "2026-12-01T08:03:00", "crack_state": false,
                     "crack_state_moment": "2026-12-01T08:04:00", "fire_state": false,
                     "fire_state_moment": "2026-12-01T08:05:00", "sabotage_state": false,
                     "sabotage_state_moment": "2026-12-01T08:06:00", "auth_direction": 0,
                     "auth_person": "", "auth_moment": "2026-12-01T08:07:00" };
        for (var key in changes)
            base[key] = changes[key];
        return base;
    }

    // The list as lines: "# header" or "caption | moment".
    function lines(list) {
        var found = [];
        var rows = list.rows.children;
        for (var i = 0; i < rows.length; ++i) {
            if (rows[i].objectName === "stateHeader")
                found.push("# " + rows[i].entry.text);
            else if (rows[i].objectName === "stateRow")
                found.push(rows[i].captionText + " | " + rows[i].momentText);
        }
        return found;
    }

    Component { id: stateListComponent; DoorStateList { width: 200; height: 300 } }
    Item { id: popupArea; width: 220; height: 330 }
    Item { id: wideArea; width: 460; height: 330 }
    Component { id: doorComponent; DoorManager {} }
    Component { id: doorsComponent; DoorsManager {} }
    Component { id: delegateComponent; SkudChannels { width: 200 } }

    TestCase {
        name: "DoorStates"
        when: windowShown

        function init() {
            channels.push(1, root.channelState({}));
            channels.push(1, root.channelState({ "mode": 2 }));
        }

        function test_stateList_data() {
            return [
                { tag: "offline", changes: { "state": 0 },
                  popup: ["Device offline | 01.12.2026 08:00:00"], editor: ["Device offline | 01.12.2026 08:00:00"] },
                { tag: "fire and sabotage, lock closed, door open",
                  changes: { "fire_state": true, "sabotage_state": true, "door_state": 1 },
                  popup: ["# Alarms", "Fire alarm | 01.12.2026 08:05:00", "Sabotage | 01.12.2026 08:06:00",
                          "# States", "Lock is closed | 01.12.2026 08:01:00", "Door is open | 01.12.2026 08:02:00"],
                  editor: ["# Alarms", "Fire alarm | 01.12.2026 08:05:00", "Sabotage | 01.12.2026 08:06:00",
                           "# States", "Lock is closed | 01.12.2026 08:01:00", "Door is open | 01.12.2026 08:02:00"] },
                { tag: "lock cracked, door left open", changes: { "lock_state": 2, "door_state": 2 },
                  popup: ["# Alarms", "Lock is cracked | 01.12.2026 08:01:00"],
                  editor: ["# Alarms", "Door left open | 01.12.2026 08:02:00",
                           "# States", "Lock is cracked | 01.12.2026 08:01:00"] },
                { tag: "lock cracked alone", changes: { "lock_state": 2 },
                  popup: ["# Alarms", "Lock is cracked | 01.12.2026 08:01:00"],
                  editor: ["# States", "Lock is cracked | 01.12.2026 08:01:00", "Door is closed | 01.12.2026 08:02:00"] },
                { tag: "five alarms fill the list",
                  changes: { "fire_state": true, "crack_state": true, "defect_state": true, "sabotage_state": true,
                             "door_state": 2, "auth_person": "Petrov" },
                  popup: ["# Alarms", "Fire alarm | 01.12.2026 08:05:00", "Device is cracked | 01.12.2026 08:04:00",
                          "Device is defected | 01.12.2026 08:03:00", "Sabotage | 01.12.2026 08:06:00",
                          "Door left open | 01.12.2026 08:02:00"],
                  editor: ["# Alarms", "Fire alarm | 01.12.2026 08:05:00", "Device is cracked | 01.12.2026 08:04:00",
                           "Device is defected | 01.12.2026 08:03:00", "Sabotage | 01.12.2026 08:06:00",
                           "Door left open | 01.12.2026 08:02:00"] },
                { tag: "lock blocked, last auth on entry",
                  changes: { "lock_state": 3, "auth_direction": 1, "auth_person": "Petrov" },
                  popup: ["# States", "Lock is blocked | 01.12.2026 08:01:00", "Door is closed | 01.12.2026 08:02:00",
                          "# Last auth", "Petrov | 01.12.2026 08:07:00"],
                  editor: ["# States", "Lock is blocked | 01.12.2026 08:01:00", "Door is closed | 01.12.2026 08:02:00",
                           "# Last auth", "Petrov | 01.12.2026 08:07:00"] },
            ];
        }

        function test_stateList(data) {
            channels.push(1, root.channelState(data.changes));
            var item = channels.item(1);
            var popup = createTemporaryObject(stateListComponent, root, { "channel": item });
            var editor = createTemporaryObject(stateListComponent, root, { "channel": item, "editor": true });
            compare(lines(popup), data.popup);
            compare(lines(editor), data.editor);
        }

        function test_kindsAndExit() {
            channels.push(1, root.channelState({ "auth_direction": 0, "auth_person": "Sidorov", "lock_state": 1 }));
            var list = createTemporaryObject(stateListComponent, root, { "channel": channels.item(1) });
            var kinds = list.entries.filter(function(e) { return !e.header; }).map(function(e) { return e.kind; });
            compare(kinds, [1, 0, 2]);
        }

        function test_updatedRebuilds() {
            var list = createTemporaryObject(stateListComponent, root, { "channel": channels.item(1) });
            compare(lines(list), ["# States", "Lock is closed | 01.12.2026 08:01:00", "Door is closed | 01.12.2026 08:02:00"]);
            channels.push(1, root.channelState({ "state": 0, "state_moment": "2026-12-01T09:30:15" }));
            tryCompare(list.entries, "length", 1);
            compare(lines(list), ["Device offline | 01.12.2026 09:30:15"]);
        }

        function test_doorManager() {
            var popup = createTemporaryObject(doorComponent, popupArea, { "channel": channels.item(1) });
            waitForRendering(popup);
            compare(popup.objectName, "popupComponent");
            compare(popup.nameText.text, "Entrance");
            compare(popup.modeSwitch.value, 3);
            var before = channels.commands().length;
            // Opening sends nothing; "Block" is the middle segment.
            compare(channels.commands().length, before);
            mouseClick(popup.modeSwitch, popup.modeSwitch.width / 2, popup.modeSwitch.height / 2);
            tryVerify(function() { return channels.item(1).lockMode() === 1; });
            mouseClick(popup.exitButton);
            mouseClick(popup.entryButton);
            tryVerify(function() { return channels.commands().length === before + 3; });
            compare(channels.commands().slice(before),
                    ["changeDeviceMode(params) channel=1 mode=1", "openDoorExit(params) channel=1 direction=0",
                     "openDoorEntry(params) channel=1 direction=1"]);
            // The name and the switch keep their opening values.
            compare(popup.modeSwitch.value, 2);
            channels.push(1, root.channelState({ "fire_state": true }));
            tryVerify(function() { return lines(popup.stateList)[0] === "# Alarms"; });
            waitForRendering(popup, 3000);
            var image = grabImage(popup);
            image.save(channels.outputDir() + "/doormanager.png");
        }

        function test_doorsManager() {
            channels.push(2, root.channelState({ "lock_state": 1, "auth_direction": 1, "auth_person": "Petrov" }));
            channels.push(3, root.channelState({ "state": 0 }));
            var popup = createTemporaryObject(doorsComponent, wideArea,
                                              { "channel1": channels.item(2), "channel2": channels.item(3) });
            waitForRendering(popup);
            compare(popup.leftHalf.nameText.text, "Turnstile left");
            compare(popup.rightHalf.nameText.text, "Turnstile right");
            compare(popup.leftHalf.modeSwitch.value, 1);
            compare(popup.rightHalf.modeSwitch.value, 2);
            compare(lines(popup.rightHalf.stateList), ["Device offline | 01.12.2026 08:00:00"]);
            var before = channels.commands().length;
            mouseClick(popup.rightHalf.openButton);
            tryVerify(function() { return channels.commands().length === before + 1; });
            compare(channels.commands()[before], "openDoorEntry(params) channel=3 direction=1");
            mouseClick(popup.leftHalf.modeSwitch, popup.leftHalf.modeSwitch.width * 5 / 6, popup.leftHalf.modeSwitch.height / 2);
            tryVerify(function() { return channels.commands().length === before + 2; });
            compare(channels.commands()[before + 1], "changeDeviceMode(params) channel=2 mode=2");
            waitForRendering(popup, 3000);
            var image = grabImage(popup);
            image.save(channels.outputDir() + "/doorsmanager.png");
        }
    }

    TestCase {
        name: "ChannelDelegate"
        when: windowShown

        function fakeModel(flags) {
            return { "itemFlags": function() { return flags; }, "itemName": function() { return "Door"; },
                     "itemDescription": function() { return "Main hall"; }, "itemId": function() { return 7; },
                     "itemServer": function() { return 1; } };
        }

        function test_flags_data() {
            return [
                { tag: "01 error", flags: "01", color: "#b8623d", mark: "", turnstile: false },
                { tag: "011 active", flags: "011", color: "#6bc57f", mark: "", turnstile: false },
                { tag: "0 description", flags: "0", color: "#999999", mark: "", turnstile: false },
                { tag: "fifth 2 fire", flags: "01102", color: "#6bc57f", mark: "fire", turnstile: false },
                { tag: "fifth 1 attention and turnstile", flags: "00101", color: "#999999", mark: "attention", turnstile: true },
            ];
        }

        function test_flags(data) {
            var row = createTemporaryObject(delegateComponent, root, { "treeModel": fakeModel(data.flags), "modelIndex": 1 });
            compare(String(row.iconColor).toLowerCase(), data.color);
            compare(row.mark, data.mark);
            compare(row.markItem.visible, data.mark !== "");
            compare(row.turnstile, data.turnstile);
            verify(row.icon.source.toString().indexOf(data.turnstile ? "Turnstile.svg" : "Door.svg") >= 0);
            compare(row.section(), "SkudChannels");
            compare(row.id(), 7);
        }
    }
}
