import QtQuick 2.12
import QtTest 1.2
import "qrc:/Scripts/Ui.js" as JUi

// The page contract as the sample page of docs/pages.md follows it.
Item {
    id: stage
    width: 600
    height: 300

    Component {
        id: pageComponent
        SamplePage {}
    }

    // A record object as the record layer hands it to a page.
    Component {
        id: recordComponent
        QtObject {
            property var fields: ({})
            property var written: null
            property string call: ""
            function value(name) { return fields[name]; }
            function view(name) { return fields[name] === undefined ? "" : String(fields[name]); }
            function link(name) { return fields[name] || 0; }
            function insertRecord(record) { call = "insert"; written = record; }
            function updateRecord(record) { call = "update"; written = record; }
        }
    }

    TestCase {
        name: "SamplePage"
        when: windowShown

        function test_pageRegistersItsFields() {
            var page = createTemporaryObject(pageComponent, stage);
            compare(JUi.Ui, page);
            compare(Object.keys(page.bypassItems).sort().join(","), "1,2,3");
        }

        function test_existingRecordIsUpdated() {
            var page = createTemporaryObject(pageComponent, stage);
            var record = createTemporaryObject(recordComponent, stage,
                { fields: { id: 7, name: "Gate 1", number: 12, enable: 1, direction: 1 } });
            page.setObject(record);
            verify(page.save());
            compare(record.call, "update");
            compare(record.written[":id"], 7);
            compare(record.written[":name"], "Gate 1");
            compare(record.written[":number"], 12);
            compare(record.written[":enable"], true);
            compare(record.written[":direction"], 1);
        }

        function test_newRecordNeedsItsRequiredField() {
            var page = createTemporaryObject(pageComponent, stage);
            var record = createTemporaryObject(recordComponent, stage, { fields: {} });
            page.setObject(record);
            verify(!page.save(), "the empty name stops the save");
            compare(record.call, "");
            page.bypassItems[1].value = "Gate 2";
            verify(page.save());
            compare(record.call, "insert");
            compare(record.written[":id"], undefined);
            compare(record.written[":direction"], 0);
        }
    }
}
