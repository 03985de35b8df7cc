import QtQuick 2.12
import QtTest 1.12
import QtQml.Models 2.3
import "qrc:/Dialogs/Items" as Items
import "qrc:/Scripts/Accesses.js" as JAccesses

// The access rights panel of person 7 on server 1 over the real object
// provider and the peers.
Item {
    id: root
    width: 900
    height: 500

    property var models: null

    Items.Accesses {
        id: panel
        width: 880
        height: 420
        type: 1
        owner: 7
        server: 1
        channelsModel: root.models ? root.models.channels : null
        schedulesModel: root.models ? root.models.schedules : null
        accessesModel: root.models ? root.models.accesses : null
        affiliationObject: root.models ? root.models.membership : null
    }

    TestCase {
        name: "Accesses"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        function findChild(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = findChild(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function initTestCase() {
            root.models = JAccesses.accessModels(provider, 1, 1, 7);
            tryVerify(function() { return accessCount() === 3; }, 3000, "the person's three accesses");
        }

        function init() { peers.clearCalls(); }

        // Every "Accesses" node of the tree, as {id, index}.
        function accessRows(parent) {
            var model = root.models.accesses;
            var rows = [];
            for (var row = 0; row < (parent ? model.rowCount(parent) : model.rowCount()); ++row) {
                var index = (parent ? model.index(row, 0, parent) : model.index(row, 0));
                if (model.itemType(index) === "Accesses")
                    rows.push({ "id": model.itemId(index), "index": index });
                else
                    rows = rows.concat(accessRows(index));
            }
            return rows;
        }
        // The records the accesses list holds (a written access comes back without its owner group).
        function recordCount() { return root.models.accesses.object().rowCount(); }
        function accessCount() { return root.models && root.models.accesses ? accessRows(undefined).length : 0; }
        function accessIndex(id) {
            var rows = accessRows(undefined);
            for (var i = 0; i < rows.length; ++i)
                if (rows[i].id === id)
                    return rows[i].index;
            return null;
        }

        function channelIndex(id) {
            var model = root.models.channels;
            function find(parent) {
                for (var row = 0; row < (parent ? model.rowCount(parent) : model.rowCount()); ++row) {
                    var index = (parent ? model.index(row, 0, parent) : model.index(row, 0));
                    if (model.itemType(index) === "SkudChannels" && model.itemId(index) === id)
                        return index;
                    var inner = find(index);
                    if (inner)
                        return inner;
                }
                return null;
            }
            return find(undefined);
        }

        function scheduleIndex(id) {
            var model = root.models.schedules;
            for (var row = 0; row < model.rowCount(); ++row) {
                var index = model.index(row, 0);
                if (model.itemId(index) === id)
                    return index;
            }
            return null;
        }

        function test_a_channelsOfTheOwnersServerOnly() {
            var all = panel.transfer.allChannels();
            all.sort();
            compare(all, [4, 5], "the channels of server 1 only");
            verify(channelIndex(6) !== null, "the model also holds server 2's enabled channel");
            compare(channelIndex(9), null, "a disabled channel is left out");
            panel.transfer.clearSelection();
        }

        function test_b_chosenChannelsAndScheduleMakeOneInsert() {
            panel.transfer.channels.selection.select(channelIndex(4), ItemSelectionModel.Select);
            panel.transfer.channels.selection.select(channelIndex(5), ItemSelectionModel.Select);
            mouseClick(findChild(panel, "right"), 10, 10);
            verify(panel.schedulePopup.visible);
            compare(peers.calls(1, "insertData(section, params)"), 0, "nothing before a schedule");
            panel.addWithSchedule(0);
            verify(!panel.schedulePopup.visible);
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0, "nothing without a schedule");
            panel.transfer.clearSelection();
        }

        function test_b_insertMaps() {
            panel.transfer.channels.selection.select(channelIndex(4), ItemSelectionModel.Select);
            panel.transfer.channels.selection.select(channelIndex(5), ItemSelectionModel.Select);
            mouseClick(findChild(panel, "right"), 10, 10);
            findChild(panel, "schedules").doubleClicked(scheduleIndex(52));
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var maps = peers.paramMaps(1, "insertData(section, params)");
            maps.sort(function(a, b) { return a[":channel"] - b[":channel"]; });
            compare(maps, [{ ":type": 1, ":subject": 7, ":schedule": 52, ":channel": 4 },
                           { ":type": 1, ":subject": 7, ":schedule": 52, ":channel": 5 }]);
            compare(peers.calls(2, "insertData(section, params)"), 0);
            compare(panel.transfer.selectedChannels(), [], "the selection is cleared");
            verify(panel.rereadTimer.running, "the accesses are read again");
            compare(panel.rereadTimer.interval, 500);
            tryVerify(function() { return recordCount() === 5; }, 3000);
            compare(peers.refusedKeys(), []);
        }

        function findAll(item, name, found) {
            if (!item)
                return found;
            if (item.objectName === name)
                found.push(item);
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i)
                findAll(children[i], name, found);
            return found;
        }

        // The rows of the tree: the own access has no button, the restriction
        // and the access given through the post have one.
        function test_bb_rowButtons() {
            var rows = findAll(panel.transfer.records, "channel", []);
            tryVerify(function() { return findAll(panel.transfer.records, "channel", []).length >= 3; }, 3000);
            var shown = {};
            var delegates = findAll(panel.transfer.records, "rowButton", []);
            for (var i = 0; i < delegates.length; ++i) {
                var row = delegates[i].parent;
                if (row.id() !== 0)
                    shown[row.id()] = { "button": delegates[i].visible,
                                        "schedule": findChild(row, "schedule").text };
            }
            compare(shown[301], { "button": false, "schedule": "Day 1" });
            compare(shown[302], { "button": true, "schedule": "None access" });
            verify(shown[303].button, "an access of another owner");

            panel.rowAction(accessIndex(302));
            verify(panel.rowTimer.running, "the tree is read again");
            compare(panel.rowTimer.interval, 50);
            tryVerify(function() { return peers.calls(1, "removeAccessesRestrictions(params)") === 1; }, 3000);
            compare(peers.lastParams(1, "removeAccessesRestrictions(params)"), { "type": 3, "subject": 11, "channel": 5 });
            // The tree read again before the next row is used.
            tryVerify(function() { return !panel.rowTimer.running && !root.models.accesses.isRefrashing()
                                          && recordCount() === 5 && accessIndex(303) !== null; }, 10000);
            // What the server pushed after the read has been delivered too.
            roundTrip(1);
            panel.rowAction(accessIndex(303));
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.paramMaps(1, "deleteData(section, params)"), [{ ":type": 2, ":subject": 1, ":channel": 5 }]);
            compare(peers.calls(2, "deleteData(section, params)"), 0);
        }

        function test_c_removeOneThenAllInOneCall() {
            tryVerify(function() { return recordCount() === 5 && accessIndex(301) !== null; }, 3000);
            var index = accessIndex(301);
            panel.transfer.records.view.selection.select(index, ItemSelectionModel.ClearAndSelect);
            mouseClick(findChild(panel, "left"), 10, 10);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.paramMaps(1, "deleteData(section, params)"),
                    [{ ":id": 301, ":type": 1, ":subject": 7, ":channel": 4 }]);
            tryVerify(function() { return recordCount() === 4 && accessIndex(301) === null; }, 3000);
            peers.clearCalls();
            var left = accessRows(undefined).map(function(row) { return row.id; });
            mouseClick(findChild(panel, "allLeft"), 10, 10);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            var ids = peers.paramMaps(1, "deleteData(section, params)").map(function(map) { return map[":id"]; });
            ids.sort(); left.sort();
            compare(ids, left, "one call with every row");
            tryVerify(function() { return recordCount() === 4 - left.length && accessCount() === 0; }, 3000);
        }

        function test_d_membershipTexts_data() {
            return [
                { tag: "own", id: 602, text: "Is own", rolling: true, value: 2 },
                { tag: "inherited", id: 601, text: "Inherited from Sales 1", rolling: false, value: 1 },
                { tag: "undefined owner", id: 603, text: "Owner is not defined...", rolling: false, value: 2 },
                { tag: "no record", id: 999, text: "Owner is not defined...", rolling: false, value: 2 }
            ];
        }
        function test_d_membershipTexts(data) {
            var list = provider.createList("SkudAffiliation", 1, { ":id": data.id });
            panel.affiliationObject = list;
            tryVerify(function() { return list.isLoaded(); }, 3000);
            panel.readMembership();
            compare(findChild(panel, "membershipText").text, data.text);
            compare(findChild(panel, "rollingBack").visible, data.rolling);
            compare(panel.antipassback, data.value);
            if (data.rolling) {
                mouseClick(findChild(panel, "rollingBack"), 10, 10);
                tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
                compare(peers.paramMaps(1, "deleteData(section, params)"), [{ ":id": 602 }]);
            }
            panel.affiliationObject = root.models.membership;
            list.deleteThis();
        }

        function test_e_switchChangeIsInsertedBySave() {
            panel.readMembership();
            panel.save();
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0, "nothing without a change");
            mouseClick(findChild(findChild(panel, "antipassback"), "choice1"), 10, 10);
            compare(peers.calls(1, "insertData(section, params)"), 0, "the switch alone writes nothing");
            panel.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"),
                    { ":type": 1, ":subject": 7, ":antipassback_member": false });
            panel.save();
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 1, "the change mark is consumed");
        }
    }
}
