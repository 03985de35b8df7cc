import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs/Controls" as Controls
import "qrc:/Dialogs/Common" as Common

Item {
    id: root
    width: 1100
    height: 600

    Loader {
        id: pageLoader
        anchors.fill: parent
        source: "qrc:/Dialogs/PersonsView.qml"
    }

    // The persons page over a tree that holds nothing.
    Component {
        id: emptyPageComponent
        Item {
            property var personsModel: peers.emptyTreeModel()
            readonly property alias page: __emptyLoader.item
            width: 800
            height: 500
            Loader { id: __emptyLoader; anchors.fill: parent; source: "qrc:/Dialogs/PersonsView.qml" }
        }
    }

    SignalSpy { id: modelUpdates; target: personsModel; signalName: "updated" }

    // A host page for the person picker: the pop-up layer it opens in.
    Item {
        id: editView
        property alias popup: pickerPopup
        x: 600
        y: 100
        width: 400
        height: 450
        Controls.PersonsComboBoxAdvanced {
            id: picker
            width: 380
            label: "Persons"
            labelWidth: 80
            multyFilter: true
            treeModel: personsModel
        }
        Common.Popup { id: pickerPopup }
    }
    SignalSpy { id: pickerChanges; target: picker; signalName: "changed" }

    // A delegate row over a model that answers with fixed flags.
    QtObject {
        id: flagsModel
        property string flags: ""
        function itemFlags(index) { return flags; }
        function itemName(index) { return "Office"; }
        function itemDescription(index) { return "guard"; }
        function itemId(index) { return 10; }
        function itemType(index) { return "Districts"; }
        function personsInDistrict(id) { return id === 10 ? 4 : 0; }
    }

    TestCase {
        name: "PersonsPage"
        when: windowShown

        property var page: pageLoader.item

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
            return page.itemView.page;
        }

        // A call of the test's own behind every call made so far: once it is
        // answered, the server has seen them all.
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 10000, "a round trip to server " + server);
        }

        // The name editor's pending return to the view.
        function backTimer(fio) {
            for (var i = 0; i < fio.resources.length; ++i) {
                var r = fio.resources[i];
                if (r.interval === 100 && r.running !== undefined)
                    return r;
            }
            fail("no return timer in the name editor");
        }

        // The page has taken the row a click chose.
        function waitSelected(id) {
            tryVerify(function() { return page.itemId === id; }, 10000, "row of " + id + " selected");
        }

        // The native tree's rows are 30 px: Office (10), Sales (11), Ivanov (7), then Loose (8).
        function clickRow(row) {
            page.menu.visible = false;
            mouseClick(page.tree, 60, row * 30 + 15);
        }

        function openPerson(row, id) {
            // A click on the row the tree already holds selected opens nothing.
            if (!editor() || editor().personId !== id) {
                clickRow(0);
                waitSelected(10);
            }
            clickRow(row);
            tryVerify(function() { return editor() && editor().personId === id; }, 3000);
            tryVerify(function() { return editor().object.recordsCount() > 0 && editor().fio.lastname.length > 0; }, 3000,
                      "the record has arrived");
        }

        function init() {
            // The record as it stands, whatever a test typed into its editor.
            if (editor() && typeof editor().setObject === "function")
                editor().setObject(editor().object);
            page.confirmation.visible = false;
            page.menu.visible = false;
            peers.clearCalls();
        }

        function test_a_treeShowsDistrictsAndPersons() {
            verify(page !== null);
            compare(personsModel.server(), 1);
            tryCompare(page, "treeEmpty", false);
            compare(personsModel.contentHeight(), 4 * 30, "the archived person stays hidden");
        }

        function test_a_emptyTreeShowsTheNotice() {
            var host = createTemporaryObject(emptyPageComponent, root);
            tryVerify(function() { return host.page !== null; });
            verify(host.page.treeEmpty);
            var notice = findChild(host.page, "emptyNotice");
            verify(notice.visible);
            compare(findChild(host.page, "emptyText").text, "Is empty :-(");
            compare(findChild(host.page, "emptyHint").text, "but you can create new item");
            verify(!page.treeEmpty, "the page with persons shows no notice");
            verify(!findChild(page, "emptyNotice").visible);
        }

        function test_b_searchAppliesHalfASecondAfterTheLastKey() {
            var input = findChild(page, "search");
            mouseClick(input, 10, 5);
            keyClick(Qt.Key_I);
            // Part of the first key's pause goes by: a search timed from the
            // first key would apply 300 ms after the second.
            wait(200);
            var lastKey = Date.now();
            keyClick(Qt.Key_V);
            tryVerify(function() { return personsModel.filter() === "IV"; }, 10000);
            // Its timer may end up to 5 % early.
            verify(Date.now() - lastKey >= 475, "searched " + (Date.now() - lastKey) + " ms after the last key");
            tryVerify(function() { return personsModel.contentHeight() === 30; }, 10000);
            mouseClick(findChild(page, "clearButton"), 5, 5);
            compare(personsModel.filter(), "");
            compare(personsModel.contentHeight(), 4 * 30);
        }

        function test_b_collapseAndExpandAll() {
            page.menu.visible = true;
            mouseClick(findChild(page, "collapseAll"), 10, 10);
            verify(!page.menu.visible);
            compare(personsModel.contentHeight(), 2 * 30, "Office and the loose person");
            page.menu.visible = true;
            mouseClick(findChild(page, "expandAll"), 10, 10);
            compare(personsModel.contentHeight(), 4 * 30);
        }

        function test_c_lastOfThreeQuickSelectionsOpens() {
            var opened = [];
            var watch = function() {
                if (page.currentObject)
                    opened.push(page.currentObject.section() + " " + page.currentObject.id());
            };
            page.currentObjectChanged.connect(watch);
            var first = Date.now();
            clickRow(0);
            waitSelected(10);
            clickRow(3);
            waitSelected(8);
            clickRow(2);
            waitSelected(7);
            var quick = Date.now() - first < 475;
            tryVerify(function() { return editor() && editor().personId === 7; }, 10000);
            tryCompare(editor().fio, "lastname", "Ivanov", 10000);
            page.currentObjectChanged.disconnect(watch);
            compare(page.itemView.object.id(), 7);
            compare(page.itemView.object.section(), "Persons");
            // Selections inside one pause open only the last.
            if (quick)
                compare(opened, ["Persons 7"]);
        }

        function test_d_districtActionsNeedADistrict() {
            openPerson(3, 8);
            compare(page.currentDistrict, 0);
            page.menu.visible = true;
            verify(!findChild(page, "archiveAll").enabled);
            verify(!findChild(page, "resetAccesses").enabled);
            mouseClick(findChild(page, "archiveAll"), 10, 10);
            verify(!page.confirmation.visible);
            openPerson(2, 7);
            compare(page.currentDistrict, 11);
            compare(page.currentDistrictName, "Sales 1");
            verify(findChild(page, "archiveAll").enabled);
            compare(findChild(page, "archiveAll").text, "Archive all from 'Sales 1'");
        }

        function test_d_exchangeNoteNamesAgentAndTime() {
            openPerson(3, 8);
            var note = findChild(editor(), "exchangeNote");
            verify(note.visible);
            compare(note.text, "Received via exchange agent \"HR base\", Last update 2026-12-01 09:30:05");
            compare(findChild(editor(), "code").text, "Code: 8");
            openPerson(2, 7);
            verify(!findChild(editor(), "exchangeNote").visible);
        }

        function test_e_confirmations_data() {
            return [
                { tag: "archive", entry: "archiveAll", call: "archivatePersons(params)",
                  text: "Persons in 'Sales 1'  will be archivate. Continue?" },
                { tag: "reset", entry: "resetAccesses", call: "resetAccesses(params)",
                  text: "All cccesses for children in 'Sales 1'  will be reset. Continue?" }
            ];
        }

        function test_e_confirmations(data) {
            // The server only counts: the person stays for the tests that follow.
            peers.answerValue(1, data.call, "0");
            openPerson(2, 7);
            page.menu.visible = true;
            mouseClick(findChild(page, data.entry), 10, 10);
            verify(page.confirmation.visible);
            compare(findChild(page, "confirmationText").text, data.text);
            mouseClick(findChild(page.confirmation, "cancel"), 10, 10);
            verify(!page.confirmation.visible);
            compare(peers.calls(1, data.call), 0, "Cancel sends nothing");
            page.menu.visible = true;
            mouseClick(findChild(page, data.entry), 10, 10);
            mouseClick(findChild(page.confirmation, "ok"), 10, 10);
            verify(!page.confirmation.visible);
            tryVerify(function() { return peers.calls(1, data.call) === 1; }, 3000);
            compare(peers.lastParams(1, data.call), { "district": 11 });
            roundTrip(2);
            compare(peers.calls(2, data.call), 0, "the other server hears nothing");
        }

        function test_g_exportGoesToSaveJson() {
            peers.removeSavedFile();
            peers.answerValue(1, "exportJson(params)", "{\"persons\": []}");
            page.menu.visible = true;
            mouseClick(findChild(page, "exportJson"), 10, 10);
            tryVerify(function() { return peers.savedFile() === "{\"persons\": []}"; }, 3000);
            compare(peers.calls(1, "exportJson(params)"), 1);
        }

        function test_h_importSendsTheFileContent() {
            peers.writeImportFile("{\"districts\": [1]}");
            peers.answerValue(1, "importJson(params)", "ok");
            page.menu.visible = true;
            mouseClick(findChild(page, "importJson"), 10, 10);
            verify(page.confirmation.visible);
            compare(findChild(page, "confirmationText").text,
                    "Information about departments, positions, and employees will be loaded from the .JSON file. Continue?");
            modelUpdates.clear();
            mouseClick(findChild(page.confirmation, "ok"), 10, 10);
            tryVerify(function() { return peers.calls(1, "importJson(params)") === 1; }, 3000);
            compare(peers.lastParams(1, "importJson(params)"), { "content": "{\"districts\": [1]}" });
            compare(peers.calls(2, "importJson(params)"), 0);
            tryVerify(function() { return modelUpdates.count > 0; }, 3000, "the tree is read again");
        }

        function textInputOf(item) {
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                if (children[i].inputMask !== undefined)
                    return children[i];
            }
            return null;
        }

        function test_i_emptyNamesAreNotSent_data() {
            return [ { tag: "surname", field: "lastname" }, { tag: "name", field: "firstname" } ];
        }

        function test_i_emptyNamesAreNotSent(data) {
            openPerson(2, 7);
            editor().fio[data.field] = "  ";
            peers.clearCalls();
            mouseClick(editor().saveButton, 20, 10);
            compare(peers.messages(), ["2|Person`s save error...|Not all required fields are filled in"]);
            roundTrip(1);
            compare(peers.calls(1, "updateData(section, params)"), 0);
            compare(peers.calls(1, "insertData(section, params)"), 0);
            page.stopWaitIndication();
        }

        function test_j_updateThenThePanelsInOrder() {
            openPerson(2, 7);
            var order = [];
            var slots = { "accesses": editor().accessesSlot, "vorn": editor().vornSlot, "intercom": editor().intercomSlot };
            for (var name in slots)
                (function(key) { slots[key].saveRequested.connect(function() { order.push(key); }); })(name);
            compare(editor().vornSlot.ownerType, 1);
            compare(editor().vornSlot.ownerId, 7);
            editor().fio.patronymic = " Petrovich ";
            mouseClick(editor().saveButton, 20, 10);
            compare(order, ["accesses", "vorn", "intercom"]);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "updateData(section, params)");
            compare(sent[":lastname"], "Ivanov");
            compare(sent[":patronymic"], "Petrovich");
            compare(sent[":district"], 11);
            compare(sent[":gender"], 1);
            compare(sent[":id"], 7);
            compare(peers.calls(2, "updateData(section, params)"), 0);
            tryVerify(function() { return !page.waitIndicator.visible; }, 3000);
        }

        // The wheel over the editor scrolls it to its end, whatever list lies under
        // the pointer on the way: the identifiers panel after the accesses comes into view.
        function test_ja_wheelScrollsTheEditorToTheIdentifiers() {
            openPerson(2, 7);
            var scroller = findChild(editor(), "scroller");
            var slot = findChild(editor(), "identifiersSlot");
            tryVerify(function() { return slot.visible && slot.height > 0; }, 3000, "the identifiers panel is shown");
            scroller.contentY = 0;
            verify(scroller.contentHeight > scroller.height, "the editor is taller than its view");
            var x = scroller.width / 2, y = scroller.height / 2;
            for (var i = 0; i < 200 && !scroller.atYEnd; ++i) {
                var before = scroller.contentY;
                mouseWheel(scroller, x, y, 0, -120);
                tryVerify(function() { return !scroller.moving; }, 3000);
                if (scroller.contentY === before)
                    break;
            }
            verify(scroller.atYEnd, "the wheel stopped at " + scroller.contentY + " of "
                   + (scroller.contentHeight - scroller.height));
            var top = slot.mapToItem(scroller, 0, 0).y;
            verify(top >= 0 && top < scroller.height, "the identifiers panel is in view");
            scroller.contentY = 0;
        }

        // The intercom slot holds the account panel over the person's "intercom_abonent"
        // record; saving the person writes the changed account with its owner.
        function test_jb_intercomAccountPanel() {
            openPerson(2, 7);
            var panel = editor().intercomPanel;
            verify(editor().intercomSlot.visible);
            compare(panel.type, 1);
            compare(panel.owner, 7);
            tryVerify(function() { return panel.object && panel.object.id() === 55 && panel.hasAccount; }, 3000);
            tryCompare(findChild(panel, "number"), "text", "101", 3000);
            compare(panel.dialogHeight, 105);
            findChild(panel, "number").text = "102";
            peers.clearCalls();
            mouseClick(editor().saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "updateData(section, params)") === 2; }, 3000);
            var written = peers.allParams(1, "updateData(section, params)").filter(function(map) {
                return map[":subject"] !== undefined; });
            compare(written.length, 1);
            compare(written[0], { ":type": 1, ":subject": 7, ":enable": true, ":number": "102", ":login": "ivanov",
                                  ":password": "secret", ":id": 55 });
            compare(peers.refusedKeys(), []);
            tryVerify(function() { return panel.object.view("number") === "102"; }, 3000, "the account is read again");
            tryVerify(function() { return !page.waitIndicator.visible; }, 3000);
        }

        // The text input inside one of the kit's text edits.
        function inputOf(edit) {
            for (var i = 0; i < edit.children.length; ++i) {
                if (edit.children[i].cursorPosition !== undefined)
                    return edit.children[i];
            }
            return null;
        }

        // The person's update among the panels' writes of one save.
        function personUpdate() {
            var updates = function() {
                return peers.allParams(1, "updateData(section, params)").filter(function(map) {
                    return map[":lastname"] !== undefined; });
            };
            tryVerify(function() { return updates().length > 0; }, 10000);
            // Anything else the save sent has arrived behind it.
            roundTrip(1);
            var sent = updates();
            compare(sent.length, 1);
            return sent[0];
        }

        // The account code of the worktime group is the person record's own:
        // read into the group's edit, typed over, written with the update.
        function test_ja_accountCodeGoesWithThePersonsUpdate() {
            openPerson(2, 7);
            var groups = editor().vornGroups;
            verify(groups.vornShown);
            verify(findChild(groups, "vornGroup").visible);
            verify(findChild(groups.affiliation, "codeRow").visible);
            var code = groups.affiliation.code;
            compare(editor().account, "TA-0007");
            compare(inputOf(code).text, "TA-0007");
            inputOf(code).forceActiveFocus();
            inputOf(code).selectAll();
            var typed = "TA-0107";
            for (var i = 0; i < typed.length; ++i)
                keyClick(typed[i]);
            compare(groups.affiliation.affiliationCode, "TA-0107");
            peers.clearCalls();
            mouseClick(editor().saveButton, 20, 10);
            var sent = personUpdate();
            compare(sent[":id"], 7);
            compare(sent[":account"], "TA-0107");
            compare(peers.refusedKeys(), []);
            tryCompare(editor(), "account", "TA-0107", 3000, "the stored record is read again");
            compare(inputOf(code).text, "TA-0107");
            tryVerify(function() { return !page.waitIndicator.visible; }, 3000);
        }

        // Without the time and attendance flag the group is hidden, and the
        // save writes the record's account back as it stands.
        function test_jc_hiddenWorktimeGroupKeepsTheStoredAccount() {
            openPerson(3, 8);
            var groups = editor().vornGroups;
            verify(!groups.vornShown);
            verify(!findChild(groups, "vornGroup").visible);
            compare(groups.affiliation.code.value, "TA-0008");
            peers.clearCalls();
            mouseClick(editor().saveButton, 20, 10);
            var sent = personUpdate();
            compare(sent[":id"], 8);
            compare(sent[":account"], "TA-0008");
            compare(peers.refusedKeys(), []);
            tryVerify(function() { return !page.waitIndicator.visible; }, 3000);
        }

        function test_z_newPersonIsInsertedAlone() {
            openPerson(2, 7);
            mouseClick(findChild(page, "add"), 10, 10);
            tryVerify(function() { return editor() && editor().personId === 0; }, 3000);
            compare(editor().district.value, 11, "under the current district");
            compare(editor().district.view, "Sales 1");
            var saves = 0;
            editor().accessesSlot.saveRequested.connect(function() { ++saves; });
            editor().fio.lastname = " Newman ";
            editor().fio.firstname = "Nina";
            // Nothing of the person opened before; the code given goes with the insert.
            var affiliation = editor().vornGroups.affiliation;
            compare(affiliation.code.value, "");
            affiliation.affiliationCode = "TA-0100";
            mouseClick(editor().saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "insertData(section, params)");
            compare(sent[":lastname"], "Newman");
            compare(sent[":account"], "TA-0100");
            compare(peers.refusedKeys(), []);
            compare(sent[":district"], 11);
            compare(saves, 0);
            page.stopWaitIndication();
        }

        function test_k_returnBringsTheArchivedPersonBack() {
            var archiveSwitch = findChild(page, "viewArchive");
            var shown = personsModel.contentHeight();
            archiveSwitch.value = true;
            tryVerify(function() { return personsModel.contentHeight() === shown + 30; }, 3000);
            openPerson(3, 9);
            verify(editor().archived);
            verify(!editor().saveButton.visible);
            verify(editor().returnButton.visible);
            mouseClick(editor().returnButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "returnFromArchive(params)") === 1; }, 3000);
            compare(peers.lastParams(1, "returnFromArchive(params)"), { "section": "Persons", "id": 9 });
            archiveSwitch.value = false;
            tryVerify(function() { return personsModel.contentHeight() === shown + 30; }, 3000, "shown in the normal view");
        }

        function test_l_phoneTakesOnlyTheMask() {
            openPerson(2, 7);
            var input = textInputOf(editor().phone);
            verify(input !== null);
            compare(input.inputMask, "0(000)000-00-00; ");
            mouseClick(input, 5, 5);
            input.text = "";
            input.cursorPosition = 0;
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_8);
            keyClick(Qt.Key_9);
            compare(input.text, "8(9)--", "the letter is refused");
            for (var i = 0; i < 8; ++i)
                keyClick(Qt.Key_1);
            keyClick(Qt.Key_2);
            keyClick(Qt.Key_3);
            compare(input.text, "8(911)111-11-12", "no room for more digits");
            compare(editor().phone.value, "8(911)111-11-12");
        }

        function test_m_nameEditorReturnsToViewAfterFocusLeaves() {
            openPerson(2, 7);
            var fio = editor().fio;
            // The patronymic was saved by the update test before.
            compare(findChild(fio, "fioView").text, "Ivanov Ivan Petrovich");
            mouseClick(findChild(fio, "fioViewArea"), 10, 10);
            verify(fio.editing);
            verify(fio.lastnameField.activeFocus);
            mouseClick(fio.firstnameField, 5, 5);
            fio.firstnameField.cursorPosition = fio.firstnameField.text.length;
            tryVerify(function() { return fio.firstnameField.activeFocus; }, 10000);
            // With the focus among the parts no return to the view is pending.
            verify(!backTimer(fio).running, "the focus stayed among the parts");
            verify(fio.editing, "the focus stayed among the parts");
            var changes = 0;
            fio.changed.connect(function() { ++changes; });
            keyClick(Qt.Key_X);
            compare(changes, 1);
            compare(fio.firstname, "Ivanx");
            var left = Date.now();
            mouseClick(textInputOf(editor().detail), 5, 5);
            verify(fio.editing);
            tryCompare(fio, "editing", false, 10000);
            // A short while after the focus left, not at once (5 % for the timer).
            verify(Date.now() - left >= 95, "back to the view after " + (Date.now() - left) + " ms");
            compare(findChild(fio, "fioView").text, "Ivanov Ivanx Petrovich");
            fio.lastname = ""; fio.firstname = ""; fio.patronymic = "";
            compare(findChild(fio, "fioView").text, "Enter text...");
        }

        function test_n_personIcons_data() {
            return [
                { tag: "empty", flags: "", icon: "Male.svg" },
                { tag: "female", flags: "2", icon: "Female.svg" },
                { tag: "superuser", flags: "21", icon: "FemaleSuperuser.svg" },
                { tag: "exchange", flags: "211", icon: "FemaleSuperuserExchange.svg" },
                { tag: "male exchange", flags: "101", icon: "MaleExchange.svg" }
            ];
        }

        function test_n_personIcons(data) {
            flagsModel.flags = data.flags;
            var row = createTemporaryObject(Qt.createComponent("qrc:/Dialogs/Delegates/Persons.qml"), root,
                                            { "treeModel": flagsModel, "modelIndex": ({}) });
            compare(row.iconSource, "../../Images/Icons/Green/" + data.icon);
            tryCompare(findChild(row, "icon"), "status", Image.Ready);
            compare(findChild(row, "name").text, "Office");
            compare(findChild(row, "description").text, "guard");
        }

        function test_o_districtIcons_data() {
            return [
                { tag: "zero", flags: "0", icon: "districts_1.svg" },
                { tag: "not a number", flags: "x", icon: "districts_1.svg" },
                { tag: "building", flags: "5", icon: "districts_5.svg" },
                { tag: "outside the types", flags: "9", icon: "districts_1.svg" }
            ];
        }

        function test_o_districtIcons(data) {
            flagsModel.flags = data.flags;
            var row = createTemporaryObject(Qt.createComponent("qrc:/Dialogs/Delegates/PersonsDistricts.qml"), root,
                                            { "treeModel": flagsModel, "modelIndex": ({}) });
            compare(row.iconSource, "../../Images/Icons/Grey/" + data.icon);
            compare(findChild(row, "name").text, "Office (4)");
        }

        function test_p_chipRemovalDeselects() {
            picker.showPopup();
            verify(pickerPopup.visible);
            var list = picker.list;
            verify(list !== null);
            pickerChanges.clear();
            list.choose("Persons", 7, 1, "Ivanov Ivan 1");
            list.choose("Persons", 8, 1, "Loose Lena 1");
            compare(pickerChanges.count, 2);
            compare(Object.keys(picker.values).sort(), ["7", "8"]);
            var chips = findChild(picker, "chips");
            tryVerify(function() { return findChild(chips, "chipDelete") !== null; });
            modelUpdates.clear();
            pickerPopup.visible = false;
            // Both chips laid out side by side.
            var ivanov = null;
            tryVerify(function() {
                ivanov = null;
                var xs = [];
                for (var i = 0; i < chips.children.length; ++i) {
                    var chip = chips.children[i];
                    if (chip.objectName !== "chip" || !chip.visible)
                        continue;
                    xs.push(chip.x + "," + chip.y);
                    if (findChild(chip, "chipText").text.indexOf("Ivanov") === 0)
                        ivanov = chip;
                }
                return ivanov !== null && xs.length === 2 && xs[0] !== xs[1] && ivanov.width > 0;
            }, 10000, "the chips laid out");
            mouseClick(findChild(ivanov, "chipDelete"), 5, 5);
            compare(Object.keys(picker.values), ["8"]);
            compare(pickerChanges.count, 3);
            verify(modelUpdates.count > 0, "the node left the tree's selection");
            pickerPopup.visible = false;
        }

        function test_q_viewAllOpensTheSelectionDialog() {
            picker.showPopup();
            tryCompare(pickerPopup.container, "height", 200);
            peers.closeNextDialog();
            mouseClick(findChild(picker.list, "viewAll"), 10, 10);
            compare(peers.lastDialogTitle(), "Select person");
            pickerPopup.visible = false;
        }

        function test_r_pickerSearchWaitsHalfASecond() {
            picker.showPopup();
            tryCompare(pickerPopup.container, "height", 200);
            var list = picker.list;
            var input = findChild(list, "search");
            mouseClick(input, 10, 5);
            var typed = Date.now();
            keyClick(Qt.Key_L);
            compare(personsModel.filter(), "");
            tryVerify(function() { return personsModel.filter() === "L"; }, 10000);
            // Its timer may end up to 5 % early.
            verify(Date.now() - typed >= 475, "searched " + (Date.now() - typed) + " ms after the key");
            list.clearSearch();
            pickerPopup.visible = false;
        }
    }
}
