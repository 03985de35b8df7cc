import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs/Items" as Items

// The report template designer on the records of the test peer: a new and a
// saved template, type changes, filters, charts, saving, deleting, template
// files and the bad records of the scenario.
Item {
    id: root
    width: 1300
    height: 900

    Component { id: pageComponent; Items.Reports { width: 1300; height: 900 } }

    TestCase {
        name: "ReportDesigner"
        when: windowShown

        // Waits until the server has answered a call sent behind every call
        // the page made so far.
        function roundTrip() {
            var before = peer.roundTrips();
            peer.roundTrip();
            tryVerify(function() { return peer.roundTrips() > before; }, 5000, "a round trip to the server");
        }

        function init() { peer.takeLoaded(); peer.takePickerCalls(); peer.pick(""); }

        function open(id) {
            var page = createTemporaryObject(pageComponent, root);
            var record = peer.record(id);
            page.setObject(record);
            tryVerify(function () { return page.designerShown; }, 5000, "the designer is built");
            if (id > 0)
                tryVerify(function () { return page.objectId === id && page.objectName !== ""; }, 5000, "the record is read");
            tryVerify(function () { return !page.fieldArea.busy && page.fieldArea.tasks.length === 0; });
            return page;
        }

        // "kind:number" of the field area's items in their order, groups marked "g".
        function items(page) {
            return page.fieldArea.itemList.map(function (item) {
                var f = item.field;
                return (f.isIndicator() ? "i" : f.groupment ? "g" : "c") + ":" + f.number;
            });
        }

        function chartKeys(page) { return Object.keys(page.__charts).sort(); }

        function test_newTemplateTakesFirstTypeWithBaseFields() {
            var page = open(0);
            compare(page.currentType, 1);
            compare(page.typeName, "Passes");
            // Base fields 2 and 4 in number order, then the base indicator.
            compare(items(page), ["c:2", "c:4", "i:10"]);
            var enabled = page.candidateEntries.filter(function (e) { return e.kind !== "header" && e.enable; })
                          .map(function (e) { return e.number; });
            compare(enabled, [2, 4, 10]);
            compare(page.candidateEntries.map(function (e) { return e.kind === "header" ? e.caption : e.number; }),
                    ["FIELDS", 1, 2, 3, 4, 5, "INDICATORS", 10, 11]);
            // The preview shows the three sample records under the three columns.
            compare(page.preview.height, 90);
            compare(page.preview.width, 300);
            compare(page.objectPeriod, "day");
        }

        function test_savedTemplateRestores() {
            var page = open(7);
            compare(page.nameInput.text, "Zones");
            compare(page.descriptionInput.text, "Passes by zone");
            compare(page.objectPeriod, "period");
            compare(items(page), ["g:3", "c:4", "i:10"]);
            compare(page.fieldArea.itemList[1].field.rect.width, 120);
            compare(Object.keys(page.__filters), ["person"]);
            compare(chartKeys(page), ["1"]);
            // Zones North and South with their records below.
            compare(page.preview.height, 5 * 30);
            // Shown once read: the generic view stops the row's waiting.
            compare(peer.takeLoaded(), ["Reports 7"]);
        }

        function test_typeChangeEmptiesFiltersAndSettings() {
            var page = open(7);
            page.chooseType(2);
            compare(page.currentType, 2);
            compare(page.__filters, {});
            compare(page.objectSettings, {});
            compare(items(page), ["c:20", "i:21"]);
            compare(page.typeName, "Work time");
            // The type pop-up lists the groups as headings over their types.
            var choices = page.typeChoices().map(function (c) { return c.heading ? "#" + c.text : c.text + "=" + c.value; });
            compare(choices, ["#ACCESS", "Passes=1", "#TIME", "Work time=2", "Broken=3"]);
        }

        function test_filterChoicesLeaveOutPeriodsAndUsedFields() {
            var page = open(7);
            // In list-number order: zone (3), door (4).
            compare(page.filterChoices().map(function (f) { return f.definition; }), ["zone", "door"]);
            page.addFilter("zone");
            compare(Object.keys(page.__filters).sort(), ["person", "zone"]);
            compare(page.__filters.zone, { "value": "zone", "text": "Zone", "section": "Areas" });
            compare(page.filterChoices().map(function (f) { return f.definition; }), ["door"]);
            page.addFilter("day");
            compare(Object.keys(page.__filters).sort(), ["person", "zone"]);
            page.clearFilter("person");
            compare(Object.keys(page.__filters), ["zone"]);
        }

        function test_chartsTakeOddKeysAndRenumber() {
            var page = open(0);
            page.appendChart(0);
            page.appendChart(2);
            compare(chartKeys(page), ["1", "3"]);
            page.setChart(1, { "type": 3 });
            // A chart before the first: the earlier ones move to 3 and 5.
            page.appendChart(0);
            compare(chartKeys(page), ["1", "3", "5"]);
            compare(page.__charts["1"].type, 0);
            compare(page.__charts["3"].type, 3);
            page.deleteChart(1);
            compare(chartKeys(page), ["1", "3"]);
            compare(page.__charts["1"].type, 3);
        }

        function test_saveSendsTheRecordFields() {
            var page = open(0);
            page.nameInput.text = "  Doors  ";
            page.descriptionInput.text = "All doors";
            var before = peer.calls("insertData(section, params)");
            verify(page.save());
            tryVerify(function () { return peer.calls("insertData(section, params)") === before + 1; }, 5000);
            compare(peer.lastSection("insertData(section, params)"), "Reports");
            var map = peer.lastParams("insertData(section, params)")[0];
            compare(Object.keys(map).sort(), [":description", ":fields", ":indicators", ":name", ":period",
                                              ":settings", ":sorts", ":type"]);
            compare(map[":name"], "Doors");
            compare(map[":description"], "All doors");
            compare(map[":type"], 1);
            compare(map[":fields"], "{}");
            compare(map[":indicators"], "{}");
            compare(map[":sorts"], "{}");
            compare(map[":period"], "day");
            var settings = JSON.parse(map[":settings"]);
            compare(map[":settings"], JSON.stringify(settings));
            compare(settings.caption, "Doors");
            compare(settings.fixHeader, false);
            compare(settings.editor.fields.length, 2);
            // The record takes its id from the reply; the generic view is told once.
            tryVerify(function () { return page.objectId > 0; }, 5000);
            compare(peer.takeLoaded(), ["Reports " + page.objectId]);
            // Read back, the saved settings restore the same designer.
            var again = open(page.objectId);
            compare(items(again), ["c:2", "c:4", "i:10"]);
            compare(again.nameInput.text, "Doors");
        }

        function test_emptyNameIsRefused() {
            var page = open(0);
            page.nameInput.text = "   ";
            var before = peer.calls("insertData(section, params)");
            var messages = peer.messageCount();
            verify(!page.save());
            compare(peer.messageCount(), messages + 1);
            compare(peer.lastMessage(), { "title": "Report`s save error", "text": "Not all required fields are filled in" });
            roundTrip();
            compare(peer.calls("insertData(section, params)"), before);
        }

        function test_chartsThatCannotBeFormed_data() {
            return [
                { tag: "by indicators without a group", series: 1, grouping: true, target: false },
                { tag: "by groups without a target", series: 0, grouping: true, target: true },
            ];
        }

        function test_chartsThatCannotBeFormed(data) {
            var page = open(0);
            page.nameInput.text = "Charts";
            page.appendChart(0);
            page.setChart(1, { "series": data.series });
            var before = peer.calls("insertData(section, params)");
            verify(!page.save());
            verify(page.noticeShown);
            var notice = findChild(page, "notice");
            compare(findChild(notice, "groupingText").visible, data.grouping);
            compare(findChild(notice, "targetText").visible, data.target);
            compare(findChild(notice, "groupmentPicture").visible, data.grouping);
            compare(findChild(notice, "targetText").x, data.grouping ? 80 : 10);
            var ok = findChild(notice, "noticeOk");
            compare(notice.height, ok.y + 40);
            mouseClick(ok);
            verify(!page.noticeShown);
            roundTrip();
            compare(peer.calls("insertData(section, params)"), before);
        }

        function test_deleteSendsDeleteData() {
            var page = open(10);
            var before = peer.calls("deleteData(section, params)");
            page.remove();
            tryVerify(function () { return peer.calls("deleteData(section, params)") === before + 1; }, 5000);
            compare(peer.lastSection("deleteData(section, params)"), "Reports");
        }

        function test_fieldMenuCoversThePreview() {
            var page = open(0);
            var field = page.fieldArea.itemList[0];
            mouseClick(findChild(field, "popupButton"));
            var actions = findChild(field, "actions");
            verify(actions.visible);
            // The menu reaches down over the preview's first row and the line under it.
            var top = actions.mapToItem(page, 0, 0);
            var previewTop = page.preview.mapToItem(page, 0, 0).y;
            verify(top.y + actions.height > previewTop + 30);
            waitForRendering(page);
            var image = grabImage(page);
            // Right of the menu's captions it is its plain white face, with nothing of the rows showing through.
            var shown = 0;
            for (var y = Math.ceil(Math.max(top.y + 2, previewTop)); y < top.y + actions.height - 2; ++y) {
                for (var x = Math.ceil(top.x + 75); x < top.x + actions.width - 3; ++x) {
                    if (!Qt.colorEqual(image.pixel(x, y), "#ffffff"))
                        ++shown;
                }
            }
            compare(shown, 0);
            mouseClick(findChild(field, "popupButton"));
        }

        function test_badSampleDataLeavesPreviewEmpty() {
            var page = open(0);
            var messages = peer.messageCount();
            page.chooseType(3);
            compare(page.typeName, "Broken");
            compare(items(page), ["c:30"]);
            compare(page.preview.height, 0);
            compare(peer.messageCount(), messages + 1);
            compare(peer.lastMessage().title, "Report template");
        }

        function test_sampleDataReadable_data() {
            return [
                { tag: "array of objects", text: '[{"a":1},{}]', readable: true },
                { tag: "none", text: "", readable: true },
                { tag: "an object", text: '{"a":1}', readable: false },
                { tag: "entries that are no objects", text: '[{"a":1}, 2, null, [3]]', readable: false },
                { tag: "no JSON", text: "[{", readable: false },
            ];
        }

        function test_sampleDataReadable(data) {
            var page = open(0);
            compare(page.sampleRecordsReadable(data.text), data.readable);
        }

        function test_unreadableSettingsStartFromBaseFields() {
            var messages = peer.messageCount();
            var page = open(8);
            verify(peer.messageCount() > messages);
            compare(peer.lastMessage().title, "Report template");
            compare(items(page), ["c:2", "c:4", "i:10"]);
        }

        function test_unknownTypeBlocksSaving() {
            var page = open(9);
            compare(page.typeKnown, false);
            compare(page.fieldArea.itemList.length, 0);
            var before = peer.calls("updateData(section, params)");
            verify(!page.save());
            compare(peer.lastMessage().title, "Report`s save error");
            roundTrip();
            compare(peer.calls("updateData(section, params)"), before);
        }

        function test_templateFileThroughThePicker() {
            var page = open(7);
            verify(!page.exportTemplate());
            var calls = peer.takePickerCalls();
            compare(calls.length, 1);
            compare(calls[0], "save|Please choose a file for export|desktop|Tessarin report file (* .trp)");
            var file = peer.outputDir() + "/designer-export";
            peer.pick(file);
            verify(page.exportTemplate());
            var other = open(0);
            peer.pick(file + ".trp");
            var inserts = peer.calls("insertData(section, params)");
            verify(other.importTemplate());
            compare(peer.takePickerCalls()[1], "open|Please choose a file for import|desktop|Tessarin report file (* .trp)");
            compare(other.nameInput.text, "Zones");
            compare(other.objectPeriod, "period");
            compare(other.currentType, 1);
            compare(items(other), ["g:3", "c:4", "i:10"]);
            roundTrip();
            compare(peer.calls("insertData(section, params)"), inserts);
        }

        function test_toggleCandidates() {
            var page = open(0);
            page.toggleCandidate("field", 3);
            tryVerify(function () { return !page.fieldArea.busy; });
            compare(items(page), ["c:2", "c:4", "c:3", "i:10"]);
            page.toggleCandidate("indicator", 10);
            tryVerify(function () { return items(page).indexOf("i:10") < 0; });
            var entry = page.candidateEntries.filter(function (e) { return e.number === 10; })[0];
            compare(entry.enable, false);
            // "Hide unenable" leaves the disabled entries out of the list.
            page.hideDisabled = true;
            var list = findChild(page, "candidates");
            var shown = 0;
            function count() {
                shown = 0;
                for (var i = 0; i < list.children.length; ++i)
                    if (list.children[i].visible && list.children[i].height === 30)
                        ++shown;
                return shown === 3;
            }
            tryVerify(count, 5000);
            compare(shown, 3);
        }
    }
}
