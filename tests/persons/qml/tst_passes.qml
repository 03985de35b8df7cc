import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Common" as Common
import "qrc:/Scripts/Passes.js" as JPasses

Item {
    id: root
    width: 1100
    height: 1400

    // The host page of the editors: it reports loading and holds the pop-up layer.
    Item {
        id: editView
        anchors.fill: parent
        property var loaded: []
        function loadComplite(section, id) { loaded.push(section + ":" + id); }
    }
    Common.Popup { id: popup }

    // The document scanner client: the sources and picture a test sets.
    QtObject {
        id: scaner
        property var sources: []
        property string picture: ""
        property var scans: []
        property int begun: 0
        // Where the client fails instead ("begin", "scan"), as a missing or
        // lost program makes it.
        property string failing: ""
        signal connected()
        signal complited()
        signal error(string text)
        function begin() {
            ++begun;
            if (failing === "begin")
                error("The scanner program is missing");
            else
                connected();
            return true;
        }
        function sourses() { return sources; }
        function scan(source, color, resolution, showUi) {
            scans.push([source, color, resolution, showUi]);
            if (failing === "scan")
                error("Remote host disconneced");
            else
                complited();
            return true;
        }
        function beginFromFile() { complited(); return true; }
        function image() { return picture; }
    }

    Component {
        id: editorComponent
        Loader { width: 1000; height: 1380 }
    }
    // A record dialog: its context gives the identifier, server and parameters.
    Component {
        id: dialogHost
        Item {
            property int uid: 0
            property int server: 1
            property string type: "SkudPassesAuthenticators"
            property var params: ({ "pass": 31, "type": 1, "pass_name": "Petrov Petr", "pass_photo": "", "face": "" })
            property alias dialog: __dialog.item
            width: 600
            height: 300
            Loader { id: __dialog; anchors.fill: parent; source: "qrc:/Dialogs/Items/PassEmMarine.qml" }
        }
    }

    TestCase {
        name: "Passes"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        property var host: null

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

        function editor() {
            return host ? host.item : null;
        }

        function open(file, object) {
            if (popup.visible) {
                popup.hide();
                tryCompare(popup, "visible", false);
            }
            host = createTemporaryObject(editorComponent, root, { "source": "qrc:/Dialogs/Items/" + file + ".qml" });
            tryVerify(function() { return host.item !== null; });
            host.item.setObject(object);
            return host.item;
        }

        function openPass(id) {
            var item = id > 0 ? provider.getItem("SkudPasses", id, 1) : provider.createItem("SkudPasses", 1);
            open("SkudPasses", item);
            if (id > 0) {
                tryVerify(function() { return editor().passId === id && editor().fio.lastname.length > 0; }, 3000);
                tryVerify(function() { return editor().listIdentity !== null && editor().listIdentity.isLoaded(); }, 3000);
            }
            tryVerify(function() { return editor().templatesList.isLoaded(); }, 3000);
            return editor();
        }

        function init() {
            peers.clearCalls();
            scaner.sources = [];
            scaner.picture = "";
            scaner.scans = [];
        }

        // Template cells

        function test_a_templateCells_data() {
            var day = new Date(2026, 5, 10, 13, 45, 0);
            return [
                { tag: "length 90", settings: "{\"type\":1,\"rout\":41,\"rout_name\":\"Main\",\"length\":90,\"start\":\"00:00\",\"end\":\"00:00\"}",
                  text: "1 ч. 30 мин.", now: day, start: day, end: new Date(2026, 5, 10, 15, 15, 0), rout: 41 },
                { tag: "period one day", settings: "{\"type\":2,\"length\":1,\"start\":\"08:00\",\"end\":\"20:00\"}",
                  text: "1 days 08:00 - 20:00", now: day, start: new Date(2026, 5, 10, 8, 0, 0),
                  end: new Date(2026, 5, 10, 20, 0, 0), rout: 0 },
                { tag: "period three days over the month end",
                  settings: "{\"type\":2,\"rout\":\"7\",\"length\":3,\"start\":\"07:30\",\"end\":\"19:05\"}",
                  text: "3 days 07:30 - 19:05", now: new Date(2026, 5, 29, 23, 0, 0),
                  start: new Date(2026, 5, 29, 7, 30, 0), end: new Date(2026, 6, 1, 19, 5, 0), rout: 7 },
                { tag: "length under an hour", settings: "{\"type\":1,\"length\":45}", text: "0 ч. 45 мин.",
                  now: day, start: day, end: new Date(2026, 5, 10, 14, 30, 0), rout: 0 }
            ];
        }

        function test_a_templateCells(data) {
            var cell = createTemporaryQmlObject("import \"qrc:/Dialogs/Controls\"; PassTemplate { }", root);
            cell.setName("Visit");
            cell.setSettings(data.settings);
            verify(cell.filled);
            compare(cell.description, data.text);
            var changes = 0;
            cell.changed.connect(function() { ++changes; });
            cell.apply(data.now);
            compare(changes, 1);
            compare(cell.start.getTime(), data.start.getTime());
            compare(cell.end.getTime(), data.end.getTime());
            compare(cell.rout, data.rout);
        }

        function test_a_templateSettingsThatAreNoObject_data() {
            return [ { tag: "empty", text: "" }, { tag: "not json", text: "not json" },
                     { tag: "array", text: "[1,2]" }, { tag: "number", text: "5" } ];
        }

        function test_a_templateSettingsThatAreNoObject(data) {
            var cell = createTemporaryQmlObject("import \"qrc:/Dialogs/Controls\"; PassTemplate { }", root);
            cell.setName("Broken");
            cell.setSettings(data.text);
            verify(!cell.filled);
            compare(findChild(cell, "templateName").text, "Create new template");
            var asked = 0;
            cell.clicked.connect(function() { ++asked; });
            mouseClick(cell);
            compare(asked, 1, "a left click on an empty cell opens the editor");
        }

        function test_a_timesAndNames_data() {
            return [
                { tag: "too large", time: "25:70", result: "24:59" },
                { tag: "single digits", time: "7:5", result: "07:05" },
                { tag: "midnight end", time: "24:00", result: "24:00" },
                { tag: "empty parts", time: ":", result: "00:00" }
            ];
        }

        function test_a_timesAndNames(data) {
            compare(JPasses.normalizedTime(data.time), data.result);
        }

        function test_a_longNamesAreCut() {
            compare(JPasses.shortened("A very long template name indeed", 18), "A very long tem...");
            compare(JPasses.shortened("Short", 18), "Short");
        }

        function test_b_templateEditorSavesOnlyComplete() {
            var pass = openPass(0);
            compare(pass.templates.cellItem(1).shownName, "Short visit");
            compare(pass.templates.cellItem(2).shownName, "A very long tem...");
            verify(!pass.templates.cellItem(3).filled, "no JSON in the cell's settings");
            verify(!pass.templates.cellItem(4).filled);
            mouseClick(pass.templates.cellItem(4));
            var editorItem = pass.templateEditor;
            verify(editorItem.visible);
            compare(editorItem.cell, 4);
            editorItem.nameEdit.value = "Evening";
            editorItem.lengthEdit.value = "120";
            verify(!editorItem.save(), "no route");
            editorItem.routBox.value = 41;
            editorItem.routBox.view = "Main 1";
            editorItem.nameEdit.value = "  ";
            verify(!editorItem.save(), "no name");
            editorItem.nameEdit.value = "Evening";
            editorItem.lengthEdit.value = "";
            verify(!editorItem.save(), "no length");
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);

            editorItem.type = 2;
            editorItem.lengthEdit.value = "2";
            editorItem.startEdit.value = "25:70";
            editorItem.normalize(editorItem.startEdit);
            compare(editorItem.startEdit.value, "24:59");
            editorItem.endEdit.value = "18:00";
            verify(editorItem.save());
            verify(!editorItem.visible);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":id"], 4);
            compare(sent[":name"], "Evening");
            compare(JSON.parse(sent[":settings"]),
                    { "type": 2, "rout": 41, "rout_name": "Main 1", "length": 2, "start": "24:59", "end": "18:00" });
            compare(peers.calls(2, "insertData(section, params)"), 0, "on the pass's server only");

            // A right click on a filled cell edits it; the save inserts over it.
            mouseClick(pass.templates.cellItem(1), 10, 10, Qt.RightButton);
            verify(editorItem.visible);
            compare(editorItem.nameEdit.value, "Short visit");
            compare(editorItem.lengthEdit.value, "90");
            verify(editorItem.save());
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 2; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)")[":id"], 1);
            mouseClick(pass.templates.cellItem(1), 10, 10, Qt.RightButton);
            editorItem.remove();
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "deleteData(section, params)"), { ":id": 1 });
            tryVerify(function() { return !pass.templates.cellItem(1).filled; }, 3000, "the cells are redrawn");
            compare(peers.refusedKeys(), []);
        }

        function test_c_templateAppliedToThePass() {
            var pass = openPass(0);
            var before = new Date();
            mouseClick(pass.templates.cellItem(2));
            var start = pass.startEdit.value;
            var end = pass.endEdit.value;
            compare(start.getHours(), 8);
            compare(end.getHours(), 20);
            compare(start.getDate(), before.getDate());
            compare(end.getDate(), before.getDate());
            compare(pass.rout.value, 0, "a template without a route keeps the field");
        }

        // Pass editor

        function test_d_newPassAsksForConsentFirst() {
            var pass = openPass(0);
            var before = Date.now();
            verify(!pass.consent);
            verify(!pass.personalData.visible);
            verify(!findChild(pass, "documentArea").visible);
            verify(findChild(pass, "consentGroup").visible);
            compare(pass.consentButton.buttonText, "Получить согласие на обработку ПД");
            verify(!findChild(pass, "identifiersGroup").visible);
            var hours = (pass.endEdit.value.getTime() - pass.startEdit.value.getTime()) / 3600000;
            verify(Math.abs(hours - 4) < 0.01, "four hours: " + hours);
            verify(Math.abs(pass.startEdit.value.getTime() - before) < 5000);
            mouseClick(pass.consentButton);
            compare(peers.agreements(), [{ "server": 1 }]);
            verify(pass.consent);
            verify(pass.personalSwitch.value, "a new pass shows the personal data");
            verify(pass.personalData.visible);
            verify(findChild(pass, "documentArea").visible);
        }

        function test_e_saveNeedsTheRoute() {
            var pass = openPass(0);
            pass.fio.lastname = "  Kuznetsov ";
            pass.fio.firstname = "Kuzma";
            pass.save();
            compare(peers.messages(), ["2|Pass`s save error|Not all required fields are filled in"]);
            roundTrip(1);
            compare(peers.calls(1, "insertData(section, params)"), 0);

            pass.rout.value = 41;
            pass.phone.value = "8(900)000-11-22";
            pass.number.value = "11 22";
            pass.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(Object.keys(sent).sort(),
                    [":address", ":born_date", ":end", ":face", ":firstname", ":gender", ":issued", ":issued_date",
                     ":lastname", ":note", ":number", ":patronymic", ":phone", ":photo", ":rout", ":source", ":start",
                     ":type"]);
            compare(sent[":lastname"], "Kuznetsov");
            compare(sent[":firstname"], "Kuzma");
            compare(sent[":rout"], 41);
            compare(sent[":type"], 1);
            compare(sent[":gender"], 1);
            compare(sent[":issued_date"], "2000-01-01 00:00:00");
            compare(sent[":number"], "11 22");
            compare(sent[":phone"], "8(900)000-11-22");
            verify(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/.test(sent[":start"]), sent[":start"]);
            compare(peers.refusedKeys(), []);
        }

        function test_f_existingPassReadsItsFields() {
            var pass = openPass(31);
            verify(pass.consent);
            verify(!pass.personalSwitch.value, "hidden for an existing pass");
            verify(!pass.personalData.visible);
            pass.personalSwitch.value = true;
            verify(pass.personalData.visible);
            compare(pass.gender, 2);
            compare(pass.documentType, 2);
            compare(pass.rout.value, 41);
            compare(Qt.formatDateTime(pass.issuedDate.value, "yyyy-MM-dd hh:mm:ss"), "2000-01-01 00:00:00",
                    "an empty issued date");
            compare(Qt.formatDateTime(pass.bornDate.value, "yyyy-MM-dd"), "1990-05-06");
            compare(Qt.formatDateTime(pass.startEdit.value, "yyyy-MM-dd hh:mm:ss"), "2026-12-01 09:00:00");
            verify(editView.loaded.indexOf("SkudPasses:31") >= 0);
            pass.save();
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "updateData(section, params)");
            compare(sent[":id"], 31);
            compare(sent[":start"], "2026-12-01 09:00:00");
            compare(sent[":born_date"], "1990-05-06 00:00:00");
            compare(sent[":gender"], 2);

            mouseClick(findChild(pass, "withdraw"));
            tryVerify(function() { return peers.calls(1, "withdrawAccess(params)") === 1; }, 3000);
            compare(peers.lastParams(1, "withdrawAccess(params)"), { "pass": 31 });
        }

        function test_g_faceComesFromThePhotoMarker() {
            var pass = openPass(31);
            compare(pass.face, "");
            var photo = peers.picture("FACE-OF-PETROV-0123456789-ABCDEF");
            pass.object.updateRecord({ ":id": 31, ":photo": photo, ":face": "" });
            tryCompare(pass, "face", "FACE-OF-PETROV-0123456789-ABCDEF", 3000);
        }

        // Identifiers

        function test_h_identifierCells() {
            var pass = openPass(31);
            pass.photo.picture = "";
            pass.updateFace();
            var card = findChild(pass, "cardCell");
            var face = findChild(pass, "faceCell");
            var finger = findChild(pass, "fingerCell");
            tryCompare(card, "caption", "Is enable", 3000);
            compare(card.objectId, 61);
            compare(face.caption, "First, specify passes photo...");
            verify(!face.isCreatable);
            compare(finger.caption, "Not exist...");
            verify(finger.isCreatable);
            mouseClick(face);
            // Whatever the click asked of the server has been answered.
            roundTrip(1);
            verify(!popup.visible, "no face pop-up without a photo");

            mouseClick(finger);
            tryCompare(popup, "visible", true);
            compare(pass.identifierPopup.objectName, "identifierPopup");
            compare(pass.identifiers.currentType, 3);
            popup.hide();
            tryCompare(popup, "visible", false);
        }

        function test_i_facePopupWritesTheFaceTemplate() {
            var pass = openPass(31);
            var photo = peers.picture("FACE-OF-PETROV-0123456789-ABCDEF");
            pass.photo.picture = photo;
            pass.face = "FACE-OF-PETROV-0123456789-ABCDEF";
            pass.updateFace();
            var face = findChild(pass, "faceCell");
            verify(face.isCreatable);
            compare(face.caption, "Not exist...");
            mouseClick(face);
            tryCompare(popup, "visible", true);
            var dialog = pass.identifierPopup;
            compare(dialog.objectName, "identifierPopup");
            verify(dialog.saveEnable);
            verify(dialog.save());
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"),
                    { ":pass": 31, ":type": 6, ":body": "FACE-OF-PETROV-0123456789-ABCDEF", ":rfidType": 0 });
            tryCompare(face, "caption", "Is enable", 3000);
            tryCompare(popup, "visible", false);
            mouseClick(face);
            tryCompare(popup, "visible", true);
            dialog = pass.identifierPopup;
            verify(dialog.existing);
            verify(dialog.save());
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "updateData(section, params)")[":id"], face.objectId);
            tryCompare(popup, "visible", false);
            compare(peers.refusedKeys(), []);
        }

        // Scan and recognition

        function test_j_noScannerSources() {
            var pass = openPass(0);
            pass.askConsent();
            var begun = scaner.begun;
            mouseClick(findChild(pass, "scanButton"));
            compare(scaner.begun, begun + 1);
            compare(peers.messages(), ["1|Attention|No TWAIN devices found in the system"]);
            compare(scaner.scans.length, 0);
            verify(!pass.scanning);
        }

        function test_j_scannerErrorEndsTheScan_data() {
            return [ { tag: "program missing", failing: "begin" }, { tag: "lost while scanning", failing: "scan" } ];
        }
        function test_j_scannerErrorEndsTheScan(data) {
            var pass = openPass(0);
            pass.askConsent();
            scaner.sources = ["Flatbed"];
            scaner.failing = data.failing;
            mouseClick(findChild(pass, "scanButton"));
            scaner.failing = "";
            compare(scaner.begun > 0, true);
            verify(!pass.scanning, "the spinner goes");
            compare(peers.functions(1).indexOf("recognizeDocument(params)"), -1);
        }

        function test_k_recognitionFillsOnlyWhatIsMissing() {
            var pass = openPass(0);
            pass.askConsent();
            pass.fio.lastname = "Typed";
            pass.fio.firstname = "Name";
            scaner.sources = ["Flatbed"];
            scaner.picture = peers.picture("");
            mouseClick(findChild(pass, "scanButton"));
            compare(scaner.scans, [[0, true, 300, true]]);
            tryVerify(function() { return peers.calls(1, "recognizeDocument(params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "recognizeDocument(params)");
            compare(sent["document"], "Passport");
            compare(sent["data"], scaner.picture);
            compare(sent["uid"], pass.object.subscribeUid(1));
            tryCompare(pass.number, "value", "45 12 345678", 3000);
            compare(pass.fio.lastname, "Typed", "typed names are kept");
            compare(pass.fio.firstname, "Name");
            compare(pass.issued.value, "Police office 3");
            compare(Qt.formatDate(pass.issuedDate.value, "yyyy-MM-dd"), "2015-02-01");
            compare(Qt.formatDate(pass.bornDate.value, "yyyy-MM-dd"), "1985-04-03");
            compare(pass.scan.source, scaner.picture);
            verify(!pass.recognizing);
        }

        function test_k_recognitionOfAnEmptyPassFillsTheNames() {
            var pass = openPass(0);
            pass.askConsent();
            scaner.picture = peers.picture("");
            pass.loadFromFile();
            tryCompare(pass.fio, "lastname", "Sidorov", 3000);
            compare(pass.fio.firstname, "Sidor");
            compare(pass.fio.patronymic, "Sidorovich");
        }

        function test_l_recognitionFailureChangesNothing() {
            var pass = openPass(0);
            pass.askConsent();
            pass.number.value = "kept";
            scaner.sources = ["Flatbed"];
            scaner.picture = "00112233";
            mouseClick(findChild(pass, "scanButton"));
            tryVerify(function() { return peers.messages().length === 1; }, 3000);
            compare(peers.messages(), ["2|Pass`s recognize error|Document is not recognized"]);
            compare(pass.number.value, "kept");
            compare(pass.fio.lastname, "");
        }

        function test_l_contextDatesThatDoNotParseAndPicturesThatAreNone() {
            var pass = openPass(0);
            pass.askConsent();
            pass.issuedDate.setValue(new Date(2011, 1, 2));
            pass.recognizing = true;
            pass.proposal({ "type": 1, "issued_date": "31.31.2020", "born_date": "yesterday", "source": "abcd",
                            "number": "N1" });
            compare(Qt.formatDate(pass.issuedDate.value, "yyyy-MM-dd"), "2011-02-02");
            compare(Qt.formatDate(pass.bornDate.value, "yyyy-MM-dd"), "2000-01-01");
            compare(pass.scan.source, "", "too short for a picture");
            compare(pass.number.value, "N1");
        }

        // Single card dialog

        function queueEvent(id, channel, secondsFromNow, body) {
            var moment = new Date(Date.now() + secondsFromNow * 1000);
            return { "operation": "insert", "id": id, "channel_id": channel, "type": 1,
                     "period": Qt.formatDateTime(moment, "yyyy-MM-dd hh:mm:ss"), "body": body,
                     "person_id": 7, "person_name": "Ivanov Ivan" };
        }

        function test_p_passCardListensOnTheChosenChannel() {
            var host = createTemporaryObject(dialogHost, root);
            var card = host.dialog;
            verify(card !== null);
            compare(card.channelFilter()[":channels"], "0,", "no channel matches none");
            card.channelBox.__selected(5, "Gate 5", "");
            compare(card.channel, 5);
            compare(card.channelFilter()[":channels"], "v5c,");
            mouseClick(findChild(card, "get"));
            verify(card.listening);
            tryVerify(function() { return peers.calls(1, "selectData(section, params)") > 0
                && peers.lastParams(1, "selectData(section, params)")[":channels"] === "v5c,"; }, 3000);
            tryVerify(function() { return card.queue && card.queue.isLoaded(); }, 3000);
            peers.push(1, "EventsQueue", queueEvent(920, 5, 2, "C2"));
            tryCompare(card.code, "value", "C2", 3000);
            verify(!card.listening, "the listening stops");
            tryCompare(card, "foreign", true, 3000);
            compare(card.ownerText, "Owner: Ivanov Ivan");
            verify(!card.saveEnable, "a card of another identifier cannot be saved");
            compare(String(findChild(card, "save").background).toUpperCase(), "#CBCBCB");

            card.code.value = "FREE7";
            card.lookUp();
            // Its answer comes before that of a later call.
            roundTrip(1);
            verify(!card.foreign);
            verify(card.saveEnable);
            card.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"), { ":pass": 31, ":type": 1, ":body": "FREE7" });
        }

        // Rows

        function test_m_passRows_data() {
            return [
                { tag: "female active", data: { "gender": "2", "active": 1 }, female: true, state: "active", strike: false },
                { tag: "male passing", data: { "gender": "1", "passing": 1, "active": 1 }, female: false, state: "passing", strike: false },
                { tag: "archived", data: { "gender": "20", "archive": 1, "passing": 1 }, female: true, state: "archive", strike: true },
                { tag: "plain", data: { "gender": "0" }, female: false, state: "", strike: false }
            ];
        }

        function test_m_passRows(data) {
            var model = createTemporaryQmlObject("import QtQuick 2.12; QtObject { property var values: ({}); "
                + "function itemData(i, f) { return values[f]; } function itemName(i) { return 'Pass'; } "
                + "function itemDescription(i) { return 'guest'; } function itemId(i) { return 5; } "
                + "function itemType(i) { return 'SkudPasses'; } }", root);
            model.values = data.data;
            var row = createTemporaryQmlObject("import \"qrc:/Dialogs/Delegates\"; SkudPasses { }", root);
            row.treeModel = model;
            row.modelIndex = {};
            compare(row.female, data.female);
            compare(row.state, data.state);
            compare(findChild(row, "name").font.strikeout, data.strike);
            compare(findChild(row, "description").text, data.state === "archive" ? "" : "guest");
            compare(row.id(), 5);
            compare(row.section(), "SkudPasses");
        }

        function test_m_routeItemIcons_data() {
            return [
                { tag: "turnstile", flags: "01101", role: 1, icon: "Turnstile" },
                { tag: "door", flags: "01100", role: 1, icon: "Door" },
                { tag: "card collector", flags: "01101", role: 2, icon: "rfid_card" },
                { tag: "short flags", flags: "0110", role: 1, icon: "Door" }
            ];
        }

        function test_m_routeItemIcons(data) {
            compare(JPasses.itemIcon(data.flags, data.role), "../../Images/Icons/White/" + data.icon + ".svg");
        }

        // Routes

        function test_n_routeSave() {
            var rout = open("SkudRouts", provider.createItem("SkudRouts", 1));
            rout.name.text = "  Gate ";
            rout.save();
            compare(peers.messages(), ["2|Rout`s save error|Not all required fields are filled in"]);
            verify(!rout.points.visible, "no entry points for a new route");
            rout.schedule.value = 51;
            rout.save();
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "insertData(section, params)"), { ":name": "Gate", ":schedule": 51 });
        }

        function test_o_entryPoints() {
            var rout = open("SkudRouts", provider.getItem("SkudRouts", 41, 1));
            tryCompare(rout, "routId", 41, 3000);
            var points = rout.points;
            tryVerify(function() { return points.items && points.items.isLoaded() && points.channels.isLoaded(); }, 3000);
            compare(points.itemRows().length, 1);
            compare(points.shownChannels().length, 2);
            findChild(points, "channelSearch").text = "gate";
            compare(points.shownChannels().length, 1, "the search applies at once");
            findChild(points, "channelSearch").text = "";
            peers.clearCalls();
            var moved = Date.now();
            points.moveIn(true);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            compare(peers.paramMaps(1, "insertData(section, params)"),
                    [{ ":rout": 41, ":channel": 4 }, { ":rout": 41, ":channel": 5 }]);
            var reads = peers.calls(1, "selectData(section, params)");
            // Any read sent by now has reached the server.
            roundTrip(1);
            var readsSoon = peers.calls(1, "selectData(section, params)");
            // Judged only while the measured time is within the pause (its
            // timer may end up to 5 % early).
            if (Date.now() - moved < 475)
                compare(readsSoon, reads, "not read again before 500 ms");
            tryVerify(function() { return peers.calls(1, "selectData(section, params)") > reads; }, 2000);

            points.moveOut(true);
            tryVerify(function() { return peers.calls(1, "deleteData(section, params)") === 1; }, 3000);
            var removed = peers.paramMaps(1, "deleteData(section, params)");
            verify(removed.length >= 1);
            compare(removed[0], { ":rout": 41, ":channel": 4 });

            points.setRole(71, 1);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            compare(peers.lastParams(1, "updateData(section, params)"), { ":id": 71, ":role": 1 });
        }
    }
}
