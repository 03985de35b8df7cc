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
            loader.source = "";
            loader.source = "qrc:/Dialogs/Items/" + page + ".qml";
            peers.clearCalls();
            return loader.item;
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
        // of more columns than a person has fields (9), are refused with a
        // message before anything is kept or sent.
        function test_d_refusedFiles_data() {
            var separators = "";
            for (var i = 0; i < 5000; ++i)
                separators += "3b";
            return [
                { tag: "zero byte inside", hex: hexOf("Name;Phone\n") + "00" + hexOf("\nIvanov;1\n"), columns: 0 },
                { tag: "binary without zero bytes", hex: "89504e470d0a1a0a0d49484452ffd8ffe1", columns: 0 },
                { tag: "byte 98 of no encoding", hex: "c8e2e0ede0983b31", columns: 0 },
                { tag: "5001 columns", hex: separators, columns: 5001 },
                { tag: "10 columns", hex: hexOf("a;b;c;d;e;f;g;h;i;j"), columns: 10 }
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
                compare(page.refusal, "The file has " + data.columns + " columns; a person has 9 fields");
            else
                compare(page.refusal, "The file cannot be read as text in UTF-8 or Windows-1251");
            compare(peers.messages(), ["1|Load persons from file *.CSV|" + page.refusal]);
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
