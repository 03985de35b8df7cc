import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/CsvImport.js" as JCsv

// The CSV import of persons and the building master over the real object
// provider and the peers.
Item {
    id: root
    width: 900
    height: 800

    // The dialog window the pages close.
    QtObject {
        id: dialog
        property int closed: 0
        function close() { ++closed; }
    }
    property int server: 1
    property var params: ({ "personsModel": personsModel })

    Loader { id: loader; anchors.fill: parent }

    TestCase {
        name: "Import"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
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
        function findChild(item, name) { var all = findAll(item, name, []); return all.length > 0 ? all[0] : null; }

        function open(page) {
            dialog.closed = 0;
            loader.source = "";
            loader.source = "qrc:/Dialogs/Items/" + page + ".qml";
            peers.clearCalls();
            return loader.item;
        }

        // What a test loads goes again, so that the persons of the later
        // pages stand as the scenario has them.
        property var personsBefore: []
        function init() {
            personsBefore = peers.recordIds(1, "Persons");
        }
        function cleanup() {
            var added = peers.recordIds(1, "Persons").filter(function(id) { return personsBefore.indexOf(id) < 0; });
            peers.removeRecords(1, "Persons", added);
            peers.useRussian(false);
            peers.setRight(1, "Districts", -1);
        }

        // A first row of that many cells "c0;c1;...".
        function header(count) {
            var cells = [];
            for (var i = 0; i < count; ++i)
                cells.push("c" + i);
            return cells.join(";");
        }

        // The shown texts under the item that read `text`.
        function textsReading(item, text) {
            return findAll(item, "", []).filter(function(t) { return t.text === text && t.visible; });
        }

        // Opens the picker by its list button and chooses the field of that
        // name, whose code it then holds.
        function pick(page, combo, name, code) {
            mouseClick(findChild(combo, "listButton"));
            tryVerify(function() { return page.popup.visible && page.popup.container.height === page.popup.appearanceValue; },
                      3000, "the picker opens");
            var row = textsReading(page.popup.container, name)[0];
            verify(row, "the field " + name + " in the picker");
            mouseClick(row);
            tryCompare(combo, "value", code, 3000);
            tryVerify(function() { return !page.popup.visible; }, 3000, "the picker closes");
        }

        function hexOf(text) {
            var hex = "";
            var bytes = unescape(encodeURIComponent(text));
            for (var i = 0; i < bytes.length; ++i)
                hex += ("0" + bytes.charCodeAt(i).toString(16)).slice(-2);
            return hex;
        }

        function test_a_rows_data() {
            return [
                { tag: "LF", text: "a;b\nc;d", rows: [["a", "b"], ["c", "d"]] },
                { tag: "CR LF equals LF", text: "a;b\r\nc;d", rows: [["a", "b"], ["c", "d"]] },
                { tag: "trailing line feed", text: "a;b\n", rows: [["a", "b"], [""]] },
                { tag: "empty row kept", text: "a\n\nb", rows: [["a"], [""], ["b"]] },
                { tag: "no quoting", text: "\"x;y\";z", rows: [["\"x", "y\"", "z"]] }
            ];
        }
        function test_a_rows(data) {
            compare(JCsv.rows(data.text), data.rows);
        }

        function test_a_localPath_data() {
            return [
                { tag: "space and Cyrillic", url: "file:///tmp/My%20files/%D0%9B%D1%8E%D0%B4%D0%B8.csv", windows: false,
                  path: "/tmp/My files/Люди.csv" },
                { tag: "windows", url: "file:///C:/My%20files/a.csv", windows: true, path: "C:/My files/a.csv" },
                { tag: "not a URL", url: "/tmp/a.csv", windows: false, path: "/tmp/a.csv" }
            ];
        }
        function test_a_localPath(data) {
            compare(JCsv.localPath(data.url, data.windows), data.path);
        }

        function test_b_fileWithSpacesAndCyrillicLoads() {
            var page = open("CSVLoader");
            // Windows-1251, with CR LF line ends and a trailing line feed.
            var url = peers.writeFile("Импорт людей/список 1.csv",
                                      "d4c8ce3bd2e5ebe5f4eeed" + "0d0a" + "c8e2e0edeee220c82e3b383931320d0a");
            verify(url.indexOf("%20") > 0, "the URL is encoded as the dialog gives it");
            page.readFile(url);
            compare(page.columns.count, 2);
            var labels = findAll(page, "columnLabel", []).map(function(label) { return label.text; });
            compare(labels, ["ФИО", "Телефон"]);
            compare(page.rules, [1, 1]);
            page.setRule(0, 2);
            page.needCreate = true;
            page.load();
            tryVerify(function() { return peers.calls(1, "loadPersons(params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "loadPersons(params)");
            compare(sent["create"], true);
            compare(sent["district"], 0);
            compare(sent["content"], JSON.stringify([["ФИО", "Телефон"], ["Иванов И.", "8912"], [""]]));
            compare(JSON.parse(sent["rules"]), [2, 1]);
            tryCompare(dialog, "closed", 1, 3000);
        }

        function test_c_noBomInTheFirstLabel() {
            var page = open("CSVLoader");
            page.readFile(peers.writeFile("bom.csv", "efbbbf" + hexOf("Name;Phone")));
            compare(findChild(page, "columnLabel").text, "Name");
        }

        function test_d_emptyOrUnreadableSendsNothing_data() {
            return [ { tag: "empty", make: true }, { tag: "missing", make: false } ];
        }
        function test_d_emptyOrUnreadableSendsNothing(data) {
            var page = open("CSVLoader");
            var url = data.make ? peers.writeFile("empty.csv", "") : "file:///nowhere/none.csv";
            page.readFile(url);
            compare(page.columns.count, 0);
            page.load();
            roundTrip(1);
            compare(peers.calls(1, "loadPersons(params)"), 0);
        }

        // Files that are no text in UTF-8 or Windows-1251, and first rows
        // of more than 256 columns, are refused with a message before
        // anything is kept or sent.
        function test_d_refusedFiles_data() {
            var separators = "";
            for (var i = 0; i < 5000; ++i)
                separators += "3b";
            return [
                { tag: "zero byte inside", hex: hexOf("Name;Phone\n") + "00" + hexOf("\nIvanov;1\n"), columns: 0 },
                { tag: "binary without zero bytes", hex: "89504e470d0a1a0a0d49484452ffd8ffe1", columns: 0 },
                { tag: "control character", hex: hexOf("Name;Ph") + "1b" + hexOf("one\nIvanov;1\n"), columns: 0 },
                { tag: "byte 98 of no encoding", hex: "c8e2e0ede0983b31", columns: 0 },
                { tag: "5000 separators", hex: separators, columns: 5000 },
                { tag: "257 columns", hex: hexOf(header(257) + "\n1;2\n"), columns: 257 },
                { tag: "257 columns and a closing ;", hex: hexOf(header(257) + ";\n"), columns: 257 }
            ];
        }
        function test_d_refusedFiles(data) {
            var page = open("CSVLoader");
            page.readFile(peers.writeFile("refused.csv", data.hex));
            compare(page.columns.count, 0);
            compare(page.content.length, 0);
            verify(!findChild(page, "load").isEnable, "nothing to send");
            verify(findChild(page, "refusal").visible);
            if (data.columns > 0)
                compare(page.refusal, "The file has " + data.columns + " columns; at most 256 are read");
            else
                compare(page.refusal, "The file cannot be read as text in UTF-8 or Windows-1251");
            compare(peers.messages(), ["1|Load persons from file *.CSV|" + page.refusal]);
        }

        // Every cell of the first row is a column of its own ("None used"
        // until a field is chosen), but the empty one after a closing ";".
        function test_d_widerFilesTaken_data() {
            return [
                { tag: "12 columns", text: header(12) + "\nIvanov;1;2;3;4;5;6;7;8;9;10;11\n", columns: 12, last: "c11" },
                { tag: "a closing ;", text: "Name;Phone;\nIvanov;1;\n", columns: 2, last: "Phone" },
                { tag: "an empty cell inside", text: "Name;;Phone\n", columns: 3, last: "Phone" },
                { tag: "256 columns and a closing ;", text: header(256) + ";\n", columns: 256, last: "c255" }
            ];
        }
        function test_d_widerFilesTaken(data) {
            var page = open("CSVLoader");
            page.readFile(peers.writeFile("wide.csv", hexOf(data.text)));
            compare(page.refusal, "");
            compare(peers.messages(), []);
            compare(page.columns.count, data.columns);
            var ones = [];
            for (var i = 0; i < data.columns; ++i)
                ones.push(1);
            compare(page.rules, ones);
            compare(page.content, JCsv.rows(data.text), "the rows are sent as the file has them");
            verify(findChild(page, "load").isEnable);
            // The last column is reached by scrolling the list.
            page.columns.positionViewAtEnd();
            tryVerify(function() {
                return findAll(page.columns, "columnLabel", []).some(function(label) {
                    var p = label.mapToItem(page.columns, 0, 0);
                    return label.text === data.last && p.y >= 0 && p.y + label.height <= page.columns.height + 1;
                });
            }, 3000, "the last column's label in view");
        }

        function test_d_nineColumnsAndAllRowsTaken() {
            var page = open("CSVLoader");
            var text = "a;b;c;d;e;f;g;h;i\n";
            for (var i = 0; i < 10000; ++i)
                text += "Person " + i + ";;;;;;;;" + i + "\n";
            page.readFile(peers.writeFile("nine.csv", hexOf(text)));
            compare(page.columns.count, 9);
            compare(page.content.length, 10002, "the header, 10000 rows and the empty last one");
            compare(page.refusal, "");
            compare(peers.messages(), []);
        }

        // Five persons from a file with a header: the fields and the
        // district are chosen in the pickers, and the persons arrive in the
        // district of the tree.
        function test_e_fivePersonsThroughThePickers() {
            peers.setRight(1, "Districts", 2);
            var page = open("CSVLoader");
            var text = "Фамилия;Имя;Телефон;Код;\n";
            var names = ["Абрамов", "Борисов", "Волков", "Глебов", "Данилов"];
            for (var i = 0; i < names.length; ++i)
                text += names[i] + ";Иван;8912000" + i + ";" + i + ";\n";
            page.readFile(peers.writeFile("five.csv", hexOf(text)));
            compare(page.columns.count, 4);
            waitForRendering(page);
            var fields = findAll(page.columns, "columnField", []);
            // Grabbed where there is a screen (the run under Xvfb).
            var grabbing = Qt.platform.pluginName !== "offscreen";
            var before = grabbing ? grabImage(page) : null;
            mouseClick(findChild(fields[0], "listButton"));
            tryVerify(function() { return page.popup.visible && page.popup.container.height === page.popup.appearanceValue; },
                      3000, "the picker opens");
            if (grabbing) {
                // The picker is seen over the column list.
                tryCompare(page.popup.container, "opacity", 1, 3000);
                waitForRendering(page);
                var opened = grabImage(page);
                var box = page.popup.container;
                var corner = box.mapToItem(page, 0, 0);
                var changed = 0, all = 0;
                for (var y = corner.y + 2; y < corner.y + box.height - 2; y += 3) {
                    for (var x = corner.x + 2; x < corner.x + box.width - 2; x += 3) {
                        ++all;
                        if (String(opened.pixel(x, y)) !== String(before.pixel(x, y)))
                            ++changed;
                    }
                }
                if (peers.outputPath("csv-field-picker.png") !== "")
                    opened.save(peers.outputPath("csv-field-picker.png"));
                verify(all > 0 && changed > all / 20, "the picker is painted where the page was: " + changed + " of " + all);
            }
            mouseClick(page.popup, 1, 1);
            tryVerify(function() { return !page.popup.visible; }, 3000);
            pick(page, fields[0], "Last name", 3);
            pick(page, fields[1], "First name", 4);
            pick(page, fields[2], "Phone", 8);
            compare(page.rules, [3, 4, 8, 1]);
            // The district tree: "Sales 1" under "Office 1".
            var district = findChild(page, "district");
            verify(district.visible);
            mouseClick(findChild(district, "listButton"));
            tryVerify(function() { return page.popup.visible && page.popup.container.height === page.popup.appearanceValue; },
                      3000, "the district picker opens");
            var tree = findAll(page.popup.container, "popupComponent", []).filter(function(item) {
                return item.tree !== undefined;
            })[0];
            verify(tree, "the district tree in the picker");
            // Server 1 > Office 1 > Sales 1.
            tryVerify(function() { return textsReading(tree, "Server 1").length > 0; }, 3000, "the servers shown");
            var serverNode = page.districtsModel.index(0, 0);
            tree.tree.expand(serverNode);
            tryVerify(function() { return textsReading(tree, "Office 1").length > 0; }, 3000, "the districts shown");
            tree.tree.expand(page.districtsModel.index(0, 0, serverNode));
            var sales = function() { return textsReading(tree, "Sales 1")[0] || null; };
            tryVerify(function() { return sales() !== null; }, 3000, "the district's subdistrict shown");
            mouseClick(sales());
            tryCompare(page, "district", 11, 3000);
            mouseClick(page.popup, 1, 1);
            tryVerify(function() { return !page.popup.visible; }, 3000);
            mouseClick(findChild(page, "load"));
            tryCompare(dialog, "closed", 1, 5000);
            var sent = peers.lastParams(1, "loadPersons(params)");
            compare(sent["district"], 11);
            compare(JSON.parse(sent["rules"]), [3, 4, 8, 1]);
            var added = peers.recordIds(1, "Persons").filter(function(id) { return personsBefore.indexOf(id) < 0; });
            compare(added.length, 5);
            tryVerify(function() {
                var shown = personsModel.persons(1, 11, false);
                return added.every(function(id) { return shown.indexOf(id) >= 0; });
            }, 5000, "the persons in the district's tree");
        }

        // The page's own buttons: the Russian texts, and a close that needs no window frame.
        function test_e_buttons() {
            verify(peers.useRussian(true), "the Russian texts load");
            var page = open("CSVLoader");
            var shown = function(name) {
                return findAll(findChild(page, name), "", []).filter(function(item) {
                    return item.text !== undefined && String(item.text).length > 0;
                }).map(function(item) { return item.text; });
            };
            compare(shown("load"), ["ЗАГРУЗИТЬ"]);
            compare(shown("close"), ["Закрыть"]);
            mouseClick(findChild(page, "close"));
            compare(dialog.closed, 1);
            roundTrip(1);
            compare(peers.calls(1, "loadPersons(params)"), 0);
        }

        function test_e_entrancesFollowTheLast() {
            var page = open("BuildingCreateMaster");
            compare(page.entranceList().map(function(e) { return [e.number, e.count, e.from]; }), [[1, 1, 1]]);
            page.entrances.setProperty(0, "count", 10);
            page.appendEntrance();
            compare(page.entranceList().map(function(e) { return [e.number, e.count, e.from]; }), [[1, 10, 1], [2, 1, 11]]);
            page.entrances.clear();
            page.appendEntrance();
            compare(page.entranceList().map(function(e) { return [e.number, e.count, e.from]; }), [[1, 1, 1]]);
        }

        function test_f_emptyAddressIsRefused() {
            var page = open("BuildingCreateMaster");
            page.execute();
            compare(peers.messages(), ["2|Create building error|Not all required data are filled in"]);
            verify(!page.loader.visible);
            roundTrip(1);
            compare(peers.calls(1, "appendBuilding(params)"), 0);
        }

        function test_g_buildingIsSentThenTheMasterResets() {
            var page = open("BuildingCreateMaster");
            page.address.setValue("Lenina 5");
            page.appendEntrance();
            page.execute();
            verify(page.loader.visible);
            tryVerify(function() { return peers.calls(1, "appendBuilding(params)") === 1; }, 3000);
            var sent = peers.lastParams(1, "appendBuilding(params)");
            compare(sent["address"], "Lenina 5");
            compare(sent["entrances"].map(function(e) { return [e.number, e.count, e.from]; }), [[1, 1, 1], [2, 1, 2]]);
            tryVerify(function() { return !page.loader.visible; }, 3000);
            compare(page.address.value, "");
            compare(page.entranceList().map(function(e) { return [e.number, e.count, e.from]; }), [[1, 1, 1]]);
        }
    }
}
