import QtQuick 2.12
import QtTest 1.12

Item {
    id: root
    width: 800
    height: 700

    // A record of the generic item view: what the editors read and write.
    function fakeRecord(id, values) {
        return {
            written: [],
            id: function() { return id; },
            server: function() { return 1; },
            section: function() { return "Authenticators"; },
            value: function(field) { return values[field]; },
            view: function(field) { return values[field] === undefined ? "" : String(values[field]); },
            link: function(field) { return values[field + "_id"] || 0; },
            insertRecord: function(map) { this.written.push(["insert", map]); },
            updateRecord: function(map) { this.written.push(["update", map]); }
        };
    }

    Component {
        id: editorComponent
        Loader { anchors.fill: parent }
    }

    // A fingerprint reader that succeeds on the second poll of every run.
    Component {
        id: fakeReaderHost
        Item {
            anchors.fill: parent
            property int polls: 0
            property int runs: 0
            property var provider: QtObject {
                function fp_getReaders() { return { "3": "Fake reader" }; }
                function fp_initReader(id) { ++runs; polls = 0; return id === 3; }
                function fp_closeReader(id) { return true; }
                function fp_getMessage(id) { return ++polls < 2 ? "Put the finger" : ""; }
                function fp_isSuccess(id) { return polls >= 2; }
                function fp_isError(id) { return false; }
                function fp_getTemplate(id) { return "T" + runs; }
            }
            property alias editor: __loader.item
            Loader { id: __loader; anchors.fill: parent; source: "qrc:/Dialogs/Items/FingerPrint.qml" }
        }
    }

    TestCase {
        name: "IdentifierRecords"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        function open(name, record) {
            var host = createTemporaryObject(editorComponent, root, { "source": "qrc:/Dialogs/Items/" + name + ".qml" });
            tryVerify(function() { return host.item !== null; });
            host.item.setObject(record);
            return host.item;
        }

        function test_a_passwordStates() {
            var record = fakeRecord(0, {});
            var editor = open("Password", record);
            compare(editor.stateText, "Empty password");
            verify(!editor.saveButton.isEnable);
            editor.firstPassword.value = "1234";
            editor.check();
            compare(editor.stateText, "Invalid password");
            verify(!editor.saveButton.isEnable);
            editor.secondPassword.value = "1234";
            editor.check();
            compare(editor.stateText, "Password correct!");
            verify(editor.saveButton.isEnable);
            editor.save();
            compare(record.written.length, 1);
            compare(record.written[0][0], "insert");
            var map = record.written[0][1];
            compare(map[":type"], 5);
            compare(map[":body"], "1234");
            compare(map[":enable"], 1);
            compare(Object.keys(map).sort(), [":body", ":cell", ":enable", ":end", ":person", ":start", ":type"]);
        }

        function test_b_cardHeldByAnotherRecordCannotBeSaved() {
            var record = fakeRecord(0, {});
            var editor = open("EmMarine", record);
            editor.code.value = "C2";
            editor.lookUp();
            tryCompare(editor, "foreignOwner", "Ivanov Ivan", 3000);
            compare(editor.ownerText, "Ivanov Ivan");
            compare(String(editor.ownerColor), "#b8623d");
            verify(!editor.saveButton.isEnable);
            editor.code.value = "FREE1";
            editor.lookUp();
            // Its answer comes before that of a later call.
            roundTrip(1);
            compare(editor.foreignOwner, "");
            verify(editor.saveButton.isEnable);
        }

        function queueEvent(id, channel, type, secondsFromNow, body) {
            var moment = new Date(Date.now() + secondsFromNow * 1000);
            return { "operation": "insert", "id": id, "channel_id": channel, "type": type,
                     "period": Qt.formatDateTime(moment, "yyyy-MM-dd hh:mm:ss"), "body": body,
                     "person_id": 7, "person_name": "Ivanov Ivan" };
        }

        function test_b_cardGetTakesTheNewestEventAfterThePress() {
            var editor = open("EmMarine", fakeRecord(0, {}));
            verify(editor.channels !== null);
            compare(editor.channelFilter()[":channels"], "0,");
            editor.channelBox.__selected(4, "Turnstile 4", "");
            compare(editor.channel, 4);
            compare(editor.channelFilter()[":channels"], "v4c,");
            // Pushed before the press: nobody listens yet.
            peers.push(1, "EventsQueue", queueEvent(910, 4, 1, 0, "BEFORE"));
            roundTrip(1);
            compare(editor.code.value, "");

            peers.clearCalls();
            mouseClick(findChild(editor, "get"));
            verify(editor.listening);
            tryVerify(function() { return editor.queue && editor.queue.isLoaded(); }, 3000);
            compare(peers.lastParams(1, "selectData(section, params)")[":channels"], "v4c,");
            // The stored event is older than the press; none of these may be taken:
            // an older moment, another channel, a door event of the channel.
            peers.push(1, "EventsQueue", queueEvent(911, 4, 1, -60, "EARLIER"));
            peers.push(1, "EventsQueue", queueEvent(912, 5, 1, 2, "OTHER"));
            peers.push(1, "EventsQueue", queueEvent(913, 4, 33, 2, "DOOR"));
            roundTrip(1);
            verify(editor.listening);
            compare(editor.code.value, "");

            peers.push(1, "EventsQueue", queueEvent(914, 4, 1, 2, "AFTER"));
            tryCompare(editor.code, "value", "AFTER", 3000);
            verify(!editor.listening);
            compare(editor.queue, null);
        }

        function test_b_cardClearedChannelFollowsNone() {
            var editor = open("EmMarine", fakeRecord(0, {}));
            editor.channelBox.__selected(5, "Gate 5", "");
            mouseClick(findChild(editor, "get"));
            tryVerify(function() { return editor.queue && editor.queue.isLoaded(); }, 3000);
            peers.clearCalls();
            editor.channelBox.clear();
            compare(editor.channel, 0);
            verify(editor.listening);
            tryVerify(function() { return peers.calls(1, "selectData(section, params)") > 0; }, 3000);
            compare(peers.lastParams(1, "selectData(section, params)")[":channels"], "0,");
            peers.push(1, "EventsQueue", queueEvent(920, 5, 1, 2, "GATE"));
            roundTrip(1);
            compare(editor.code.value, "");
            mouseClick(findChild(editor, "get"));
            verify(!editor.listening);
        }

        function test_c_fingerprintWithoutReaders() {
            var editor = open("FingerPrint", fakeRecord(0, {}));
            compare(editor.message, "Readers not connected");
            verify(!editor.saveButton.isEnable);
        }

        function test_c_fakeReaderTemplatesJoined() {
            var host = createTemporaryObject(fakeReaderHost, root);
            tryVerify(function() { return host.editor !== null; });
            var record = fakeRecord(0, {});
            host.editor.setObject(record);
            compare(host.editor.reader, 3);
            host.editor.start();
            tryCompare(host.editor, "message", "Get finger print template success!", 3000);
            host.editor.start();
            tryVerify(function() { return host.editor.templates.length === 2; }, 3000);
            compare(host.editor.body(), "T1|T2");
            host.editor.save();
            compare(record.written[0][1][":body"], "T1|T2");
            compare(record.written[0][1][":type"], 3);
        }
    }
}
