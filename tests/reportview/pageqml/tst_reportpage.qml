import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs" as Dialogs
import "qrc:/Dialogs/Controls" as Controls

// The report page on the real provider and report object against the test
// peer: the editors each template's settings make, what CREATE REPORT sends,
// the favourite switch, the level selector and the filter panel's width.
Item {
    id: root
    width: 1100
    height: 600

    Component { id: pageComponent; Dialogs.ReportView { width: 1100; height: 600 } }
    Component { id: selectorComponent; Controls.ReportLevelSelector { } }
    QtObject {
        id: browserStub
        property var levels: []
        function viewLevel(level) { levels = levels.concat([level]); }
    }

    TestCase {
        name: "ReportPage"
        when: windowShown

        function openPage(id) {
            var report = peer.useTemplate(id);
            var page = createTemporaryObject(pageComponent, root);
            verify(page);
            tryVerify(function() { return page.period !== ""; }, 10000);
            // Destroyed editors have left the panel and the rest stand laid
            // out: the panel's children and places hold still.
            var last = null;
            tryVerify(function() {
                var items = page.containerFilters.children;
                var places = [];
                for (var i = 0; i < items.length; ++i)
                    places.push(items[i].y + ":" + items[i].height);
                var now = places.join(",");
                var still = now === last;
                last = now;
                return still;
            }, 10000, "the panel laid out");
            return page;
        }

        // The editors in the panel, in their order, by kind and caption.
        function editors(page) {
            var shown = [];
            var items = page.containerFilters.children;
            for (var i = 0; i < items.length; ++i) {
                var item = items[i];
                if (item.definition !== undefined && item.definition !== "")
                    shown.push(item);
            }
            shown.sort(function(a, b) { return a.y - b.y; });
            return shown;
        }

        function headers(page) {
            var texts = [];
            var items = page.containerFilters.children;
            for (var i = 0; i < items.length; ++i)
                if (items[i].definition === undefined && items[i].text !== undefined && items[i].caption === undefined)
                    texts.push(items[i].text);
            return texts;
        }

        function periodEditors(page) {
            var names = [];
            var items = page.containerFilters.children;
            for (var i = 0; i < items.length; ++i)
                if (String(items[i].objectName).indexOf("period_") === 0)
                    names.push(items[i].objectName);
            return names.sort();
        }

        function test_everyKindOfItem() {
            var page = openPage(6);
            compare(page.period, "day");
            compare(headers(page), ["Period", "Characteristics"]);
            compare(periodEditors(page), ["period_day"]);
            var made = editors(page);
            var definitions = [];
            for (var i = 0; i < made.length; ++i)
                definitions.push(made[i].definition);
            // Posts: no right held; Unlisted: no right name; moment and the
            // item without value: no section; Rules: its right is Profiles.
            compare(definitions, ["direction", "late", "owner", "types", "day", "start", "persons", "districts", "rules"]);
            compare(findChild(page, "element_day").definition, "day");
            compare(findChild(page, "element_start").definition, "start");
            // Each stacked below the one before.
            for (var k = 1; k < made.length; ++k)
                verify(made[k].y >= made[k - 1].y + made[k - 1].height + 6 - 1, "row " + k);
            compare(page.filter["direction"], 0);
            compare(page.descriptions["direction"], "Exit");
            compare(page.filter["owner_type"], -1);
            compare(page.descriptions["owner_type"], "Owner type");
            compare(page.filter["type"], 1);
            compare(page.descriptions["type"], "Type");
            compare(page.descriptions["day"], "Day");
            compare(page.descriptions["start"], "Start");
            compare(new Date(page.filter["day"]).getDate(), new Date().getDate());
            verify(page.filter.hasOwnProperty("persons"));
            compare(page.filter["persons"], null);
            // Set to null before the right is looked at, as every item is.
            compare(page.filter["posts"], null);
            compare(page.ruleName("Posts"), "Posts");
            compare(page.ruleName("Unlisted"), "");
            compare(page.ruleName("VideoPlayer"), "VideoServerDevices");
            compare(page.ruleName("SkudRfidSettingsSsid"), "SkudSettings");
            // The event types, in the table's order.
            var types = made[3];
            compare(types.listModel.count, 32);
            compare(types.listModel.get(4).itemValue, 40);
            compare(types.listModel.get(6).itemValue, 41);
            compare(types.listModel.get(31).itemView, "Pass in the car");
            compare(made[0].listModel.get(1).itemView, "Entry");
            compare(made[2].listModel.get(1).itemValue, 3);
        }

        function placeholderOf(editor) {
            var items = editor.decorator.children;
            for (var i = 0; i < items.length; ++i)
                if (items[i].text === editor.placeholder && items[i].truncated !== undefined)
                    return items[i];
            return null;
        }

        // In the panel's default width the pickers' placeholders read whole and
        // end before the field's buttons.
        function test_pickersShowTheirPlaceholderWhole() {
            settings.setParam(0, "ReportView", "containerWidth", "");
            var page = openPage(6);
            var made = editors(page);
            var pickers = 0;
            for (var i = 0; i < made.length; ++i) {
                if (made[i].placeholder === undefined || made[i].decorator === undefined)
                    continue;
                ++pickers;
                var shown = placeholderOf(made[i]);
                verify(shown, made[i].definition);
                verify(shown.visible, made[i].definition);
                verify(!shown.truncated, made[i].definition + ": \"" + shown.text + "\" in " + shown.width);
                var clear = findChild(made[i], "clearButton");
                verify(shown.mapToItem(made[i], shown.x + shown.contentWidth, 0).x - shown.x
                       <= clear.mapToItem(made[i], 0, 0).x, made[i].definition + " ends before the buttons");
            }
            verify(pickers > 0);
        }

        function test_choicesFillTheMaps() {
            var page = openPage(6);
            var made = editors(page);
            var types = made[3];
            types.__selected(7, "Door cracked", "");
            types.__selected(40, "Operator opening refused", "");
            compare(page.filter["types"], [7, 40]);
            compare(page.descriptions["types"], "Door cracked, Operator opening refused");
            var late = made[1];
            late.value = 2;
            late.changed();
            compare(page.filter["late"], [1]);
            compare(page.descriptions["late"], "True");
            late.value = 1;
            late.changed();
            compare(page.filter["late"], [0]);
            compare(page.descriptions["late"], "False");
            // No persons chosen: an empty list and an empty text.
            var persons = made[6];
            persons.changed();
            compare(page.filter["persons"], []);
            compare(page.descriptions["persons"], "");
            var start = findChild(page, "element_start");
            var when = new Date(2026, 0, 2, 3, 4, 5);
            start.value = when;
            start.changed();
            compare(page.filter["start"].getTime(), when.getTime());

            peer.answerReport(1);
            var before = peer.calls("createReports(params)");
            page.createReport();
            tryVerify(function() { return peer.calls("createReports(params)") === before + 1; }, 10000);
            var request = peer.lastRequest("createReports(params)");
            compare(request.id, 6);
            compare(request.filter.persons, []);
            compare(request.description.persons, "");
            compare(request.filter.types, [7, 40]);
        }

        function test_emptySettingsGivePeriodEditorsOnly_data() {
            return [
                { tag: "empty settings, period", id: 4, period: "period", editors: ["period_end", "period_start"] },
                { tag: "settings no document, moment", id: 5, period: "moment", editors: ["period_moment"] }
            ];
        }

        function test_emptySettingsGivePeriodEditorsOnly(data) {
            var page = openPage(data.id);
            compare(page.period, data.period);
            compare(headers(page), ["Period"]);
            compare(periodEditors(page), data.editors);
            compare(editors(page).length, 0);
            if (data.period === "period") {
                var start = findChild(page, "period_start").value;
                var end = findChild(page, "period_end").value;
                compare([start.getHours(), start.getMinutes(), start.getSeconds()], [0, 0, 0]);
                compare([end.getHours(), end.getMinutes(), end.getSeconds()], [23, 59, 59]);
                compare(start.getDate(), new Date().getDate());
            }
        }

        function test_createSendsThePeriod_data() {
            return [
                { tag: "day", id: 3, keys: ["day"] },
                { tag: "period", id: 4, keys: ["end", "start"] },
                { tag: "moment", id: 5, keys: ["moment"] }
            ];
        }

        function test_createSendsThePeriod(data) {
            var page = openPage(data.id);
            peer.answerReport(2);
            var before = peer.calls("createReports(params)");
            var button = findChild(page, "createButton");
            button.clicked();
            verify(page.busy);
            tryVerify(function() { return peer.calls("createReports(params)") === before + 1; }, 10000);
            var request = peer.lastRequest("createReports(params)");
            compare(request.id, data.id);
            for (var i = 0; i < data.keys.length; ++i) {
                verify(request.filter[data.keys[i]] !== undefined, data.keys[i]);
                verify(/^\d\d\.\d\d\.\d{4}/.test(request.description[data.keys[i]]), request.description[data.keys[i]]);
            }
            // The report shown ends the busy indicator.
            tryCompare(page, "busy", false, 20000);
            if (data.id === 3) {
                var image = grabImage(page);
                image.save(testOutputDir + "/report-page-test.png");
            }
        }

        function test_brokenReportIsAWarning() {
            var page = openPage(4);
            peer.answerBrokenReport();
            var messages = peer.messageCount();
            page.createReport();
            tryVerify(function() { return peer.messageCount() > messages; }, 20000);
            compare(peer.lastMessage().type, 1);
            tryCompare(page, "busy", false, 20000);
        }

        function test_favouriteSwitch() {
            var page = openPage(3);
            compare(page.objectFavourite, false);
            var selects = peer.calls("selectData(section, params)");
            findChild(page, "favouriteButton").clicked();
            tryVerify(function() { return peer.calls("setFavourite(params)") === 1; }, 10000);
            compare(peer.lastRequest("setFavourite(params)"), { "item": 3, "section": "Reports", "value": true });
            // The record read again 100 ms later.
            tryVerify(function() { return peer.calls("selectData(section, params)") > selects; }, 10000);
            var favourite = openPage(4);
            compare(favourite.objectFavourite, true);
        }

        function test_levelSelector() {
            browserStub.levels = [];
            var selector = createTemporaryObject(selectorComponent, root, { max: 2, browser: browserStub });
            var rows = [];
            var labels = [];
            for (var i = 0; i < selector.children.length; ++i)
                if (selector.children[i].objectName === "levelRow")
                    rows.push(selector.children[i]);
            rows.sort(function(a, b) { return a.y - b.y; });
            for (var r = 0; r < rows.length; ++r)
                labels.push(rows[r].label);
            compare(labels, ["Level 1", "Level 2", "All"]);
            compare(rows[2].y, 45);
            compare(selector.height, 70);
            mouseClick(rows[2]);
            compare(browserStub.levels, [2]);
            mouseClick(rows[0]);
            compare(browserStub.levels, [2, 0]);
        }

        function test_levelPopupOnThePage() {
            var page = openPage(3);
            page.showLevels(40, 30, 2);
            verify(page.popup.visible);
            compare(page.popup.container.radius, 8);
            var selector = findChild(page.popup.container, "popupComponent");
            verify(selector);
            compare(selector.max, 2);
        }

        function test_panelWidth_data() {
            return [
                { tag: "stored", stored: 260, width: 260 },
                { tag: "50 raised to 100", stored: 50, width: 100 },
                { tag: "none: 20 %", stored: "", width: 220 }
            ];
        }

        function test_panelFollowsThePageUntilMoved() {
            settings.setParam(0, "ReportView", "containerWidth", "");
            peer.useTemplate(4);
            var page = createTemporaryObject(pageComponent, root, { width: 300 });
            tryVerify(function() { return page.period !== ""; }, 10000);
            page.width = 1000;
            compare(page.filterPanel.width, 200);
            compare(settings.param(0, "ReportView", "containerWidth"), "");
        }

        function test_panelWidth(data) {
            settings.setParam(0, "ReportView", "containerWidth", data.stored);
            var page = openPage(4);
            compare(page.filterPanel.width, data.width);
            page.filterPanel.width = 333;
            compare(Number(settings.param(0, "ReportView", "containerWidth")), 333);
        }
    }
}
