import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/SectionNames.js" as JNames

Item {
    id: root
    width: 1100
    height: 500

    Component { id: editViewComponent; Loader { source: "qrc:/Dialogs/EditView.qml"; width: 1100; height: 500 } }
    Component {
        id: treeComponent
        Loader {
            property var treeModel: null
            width: 300
            height: 400
            Component.onCompleted: setSource("qrc:/Dialogs/ModelTreeView.qml", { "treeModel": treeModel })
        }
    }

    // The children of the first server node of a model: [{index, type, id, name, row, server}].
    function rowsOf(treeModel, type) {
        var found = [];
        function walk(parentIndex) {
            var count = parentIndex ? treeModel.rowCount(parentIndex) : treeModel.rowCount();
            for (var i = 0; i < count; ++i) {
                var index = parentIndex ? treeModel.index(i, 0, parentIndex) : treeModel.index(i, 0);
                if (treeModel.itemType(index) === type)
                    found.push({ "index": index, "type": type, "id": treeModel.itemId(index),
                                 "name": treeModel.itemName(index), "row": treeModel.itemRow(index),
                                 "server": treeModel.itemServer(index) });
                walk(index);
            }
        }
        walk(null);
        return found;
    }

    // A page holding a record tree, with the two functions that the
    // production calendar's "more" menu calls.
    Component {
        id: calendarHostComponent
        Item {
            property var treeModel: null
            property int syncs: 0
            property int loads: 0
            readonly property alias view: __hostLoader.item
            width: 300
            height: 400
            function sync() { ++syncs; }
            function loadFromFile() { ++loads; }
            Loader {
                id: __hostLoader
                anchors.fill: parent
                Component.onCompleted: setSource("qrc:/Dialogs/ModelTreeView.qml", { "treeModel": parent.treeModel })
            }
        }
    }

    Component {
        id: selectComponent
        Loader {
            property var pickerModel: null
            property bool readOnly: false
            width: 300
            height: 330
            Component.onCompleted: setSource("qrc:/Dialogs/Controls/Select.qml",
                                             { "model": pickerModel, "readOnly": readOnly, "caption": "Post" })
        }
    }
    Component {
        id: treeControlComponent
        Loader {
            property var controlModel: null
            width: 300
            height: 300
            Component.onCompleted: setSource("qrc:/Dialogs/Controls/Tree.qml", { "treeModel": controlModel })
        }
    }

    TestCase {
        name: "SectionPage"
        when: windowShown

        property var page: null
        property var refreshes: null

        SignalSpy { id: refreshedSpy; signalName: "refreshed" }

        function loadedModel(treeModel) {
            tryVerify(function() { return treeModel.object() && treeModel.object().isLoaded()
                                   && treeModel.object().rowCount() > 0; }, 10000);
            return treeModel;
        }


        function init() {
            var loader = createTemporaryObject(editViewComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            page = loader.item;
            refreshedSpy.target = page.itemView;
            refreshedSpy.clear();
            loadedModel(model);
            waitForRendering(page);
        }

        // The item's own timer of the given interval.
        function timerOf(item, interval) {
            for (var i = 0; i < item.resources.length; ++i) {
                var r = item.resources[i];
                if (r.interval === interval && r.running !== undefined)
                    return r;
            }
            fail("no timer of " + interval + " ms");
        }

        // Persons under their districts, on both servers.
        function personsByDistrict() {
            provider.createGroups();
            provider.appendGroup("district", "Districts", false);
            provider.appendGroup("id", "Persons", false);
            var persons = loadedModel(provider.sectionModelCached("Persons", 0, {}));
            tryVerify(function() { return rowsOf(persons, "Districts").length === 2; }, 5000);
            return persons;
        }

        function select(entry) {
            page.onTreeSelected(entry.type, entry.server, entry.row, entry.id, entry.name, null);
        }

        function postsOf(server) {
            return rowsOf(model, "Posts").filter(function(e) { return e.server === server; });
        }

        function test_threeSelectionsOpenOnlyTheThird() {
            var posts = postsOf(2);
            compare(posts.length, 3);
            select(posts[0]);
            select(posts[1]);
            select(posts[2]);
            verify(page.itemWaited);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            compare(page.currentObject.id(), posts[2].id);
            compare(page.currentObject.server(), 2);
            compare(refreshedSpy.count, 1, "only one record was opened");
            verify(page.itemView.visible);
            // The same record again: no wait, nothing opened.
            select(posts[2]);
            verify(!page.itemWaited);
            // Nothing is pending that could open it later.
            verify(!timerOf(page, 500).running, "no selection waits");
            compare(refreshedSpy.count, 1);
        }

        // A row item that records its waiting marks.
        Component {
            id: rowComponent
            Item {
                property string rowSection: "Posts"
                property int rowId: 0
                property var marks: []
                function setWaiting(flag) { marks.push(flag); }
                function id() { return rowId; }
                function section() { return rowSection; }
            }
        }

        function test_backToOpenRecordOpensNothingNew() {
            var posts = postsOf(2);
            var rowA = createTemporaryObject(rowComponent, root, { "rowId": posts[0].id });
            var rowB = createTemporaryObject(rowComponent, root, { "rowId": posts[1].id });
            page.onTreeSelected(posts[0].type, 2, posts[0].row, posts[0].id, posts[0].name, rowA);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            var opened = page.currentObject;
            compare(refreshedSpy.count, 1);
            page.onTreeSelected(posts[1].type, 2, posts[1].row, posts[1].id, posts[1].name, rowB);
            page.onTreeSelected(posts[0].type, 2, posts[0].row, posts[0].id, posts[0].name, rowA);
            verify(page.itemWaited);
            tryCompare(page, "itemWaited", false, 3000);
            verify(page.currentObject === opened, "the open record stays");
            compare(refreshedSpy.count, 1, "nothing new is opened");
            compare(rowB.marks, [true, false]);
            compare(rowA.marks[rowA.marks.length - 1], false, "A's row stops waiting");
        }

        function test_emptyListShowsNotice() {
            var empty = provider.sectionModel("Areas");
            var loader = createTemporaryObject(treeComponent, root, { "treeModel": empty });
            tryCompare(loader, "status", Loader.Ready);
            tryVerify(function() { return empty.object().isLoaded(); }, 5000);
            tryCompare(loader.item, "isEmpty", true, 5000);
            verify(!loader.item.isLoading);
        }

        function test_sameIdOnOtherServerIsAnotherRecord() {
            select(postsOf(1)[0]);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            var second = postsOf(2)[0];
            compare(second.id, postsOf(1)[0].id);
            select(second);
            tryVerify(function() { return page.currentObject && page.currentObject.server() === 2; }, 3000);
            compare(refreshedSpy.count, 2);
        }

        function test_itemPageGetsItsRecord() {
            var post = postsOf(2)[1];
            select(post);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            var editor = page.itemView.page;
            verify(editor !== null, "the Posts editor is loaded");
            compare(page.itemView.loader.source.toString(), "qrc:/Dialogs/Items/Posts.qml");
            verify(editor.object === page.currentObject);
            tryCompare(findChild(editor, "postName"), "text", post.name);
        }

        function test_createPassesTheParent() {
            var post = postsOf(1)[0];
            page.treeView.created(2, { "parentId": post.id, "parentName": post.name, "parentType": "Posts" });
            verify(page.currentObject !== null);
            compare(page.currentObject.id(), 0);
            compare(page.currentObject.server(), 2);
            compare(page.currentObject.section(), "Posts");
            compare(page.itemValue, 0);
            compare(page.itemView.loader.params.parentId, post.id);
            compare(page.itemView.loader.params.parentName, post.name);
            verify(page.itemView.page.object === page.currentObject);
            verify(page.itemView.visible);
        }

        function test_addButtonParametersFromSelectedRow() {
            var spy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'created' }", root);
            spy.target = page.treeView;
            var post = postsOf(1)[1];
            page.treeView.pressRow(post.index, null);
            page.treeView.createRecord();
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 1);
            var params = spy.signalArguments[0][1];
            compare(params.parentId, post.id);
            compare(params.parentName, post.name);
            compare(params.parentType, "Posts");
            compare(params.parentRow, post.row);
        }

        // A rebuild between the press and the add button (any change of the
        // list makes one) leaves the parameters those of the pressed record.
        function test_addButtonAfterTheTreeIsRebuilt() {
            var spy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'created' }", root);
            spy.target = page.treeView;
            page.treeView.pressRow(postsOf(1)[1].index, null);
            model.view();
            var post = postsOf(1)[1];
            page.treeView.createRecord();
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], 1);
            var params = spy.signalArguments[0][1];
            compare(params.parentId, post.id);
            compare(params.parentName, post.name);
            compare(params.parentType, "Posts");
            compare(params.parentRow, post.row);
        }

        // Scrolled to its end, the list's last row is above the round add button.
        function test_lastRowClearsTheAddButton() {
            var button = findChild(page.treeView, "addButton");
            verify(button.visible);
            var flick = page.treeView.tree.flickableItem;
            // A page low enough for the rows to fill the list.
            var height = page.height;
            page.height = 200;
            tryVerify(function() { return flick.contentHeight > flick.height; }, 3000, "the rows fill the list");
            flick.contentY = Math.max(0, flick.contentHeight + flick.bottomMargin - flick.height);
            var lastRowBottom = flick.mapToItem(page.treeView, 0, flick.contentHeight - flick.contentY).y;
            verify(lastRowBottom <= button.mapToItem(page.treeView, 0, 0).y,
                   "the last row ends at " + lastRowBottom + ", the button starts at " + button.mapToItem(page.treeView, 0, 0).y);
            flick.contentY = 0;
            page.height = height;
        }

        function openFirst(server) {
            select(postsOf(server)[0]);
            tryVerify(function() { return page.currentObject !== null && page.itemView.visible; }, 3000);
        }

        function test_pushedDeleteClosesItemArea() {
            openFirst(1);
            var post = postsOf(1)[2];
            select(post);
            tryVerify(function() { return page.currentObject && page.currentObject.id() === post.id; }, 3000);
            peers.pushDelete(1, "Posts", post.id);
            tryCompare(page.itemView, "visible", false, 5000);
            compare(page.currentObject, null);
            compare(page.currentDelegate, null);
        }

        function test_clearClosesItemArea() {
            openFirst(2);
            model.cleared();
            compare(page.itemView.visible, false);
        }

        function test_deactivationClosesItemArea() {
            openFirst(2);
            page.currentObject.deactivated();
            compare(page.itemView.visible, false);
        }

        function test_rebuiltTreeShowsTheRecordAgain() {
            openFirst(1);
            var object = page.currentObject;
            model.setFilter("Guard");
            verify(page.itemView.visible, "a rebuild closes and reopens the item area");
            verify(page.itemView.object === object);
            model.clearFilter();
        }

        function test_serversNodeClosesItemArea() {
            openFirst(1);
            page.onTreeSelected("Servers", 1, -1, 1, "Server 1", null);
            tryCompare(page.itemView, "visible", false, 3000);
        }

        // Search

        function searchField() { return findChild(page.treeView, "search"); }

        function test_searchAppliesAfterFirstKeyOfBurst() {
            var field = searchField();
            compare(postsOf(2).length, 3);
            // Timed from the first key; its timer may end up to 5 % early.
            var firstKey = Date.now();
            field.inputText = "G";
            field.inputText = "Gu";
            field.inputText = "Gua";
            compare(postsOf(2).length, 3, "no filter at once");
            tryVerify(function() { return postsOf(2).length === 1; }, 10000);
            verify(Date.now() - firstKey >= 1425, "filtered after " + (Date.now() - firstKey) + " ms");
            compare(postsOf(2)[0].name, "Guard 2", "filtered on all three letters");
            firstKey = Date.now();
            field.inputText = "Dr";
            compare(postsOf(2)[0].name, "Guard 2", "a later key starts a new wait");
            tryVerify(function() { return postsOf(2).length === 1 && postsOf(2)[0].name === "Driver 2"; }, 10000);
            verify(Date.now() - firstKey >= 1425, "the new wait ended after " + (Date.now() - firstKey) + " ms");
            page.treeView.clearSearch();
        }

        function test_searchAndClearButtons() {
            var field = searchField();
            field.inputText = "Cle";
            mouseClick(findChild(page.treeView, "searchButton"));
            compare(postsOf(2).length, 1, "the search button applies at once");
            compare(postsOf(2)[0].name, "Clerk 2");
            mouseClick(findChild(page.treeView, "clearButton"));
            compare(field.inputText, "");
            compare(postsOf(2).length, 3);
            // The search timer is the only way to a filter.
            verify(!timerOf(page.treeView, 1500).running, "no late filter after the clear");
            compare(postsOf(2).length, 3);
        }

        // The list part

        function test_listPartWidthFromSetting() {
            settings.setParam(screen, section, "containerWidth", 60);
            var loader = createTemporaryObject(editViewComponent, root);
            tryCompare(loader, "status", Loader.Ready);
            compare(loader.item.listPart.width, 100);
            settings.setParam(screen, section, "containerWidth", 280);
        }

        // Pass-list switches

        function test_passSwitchesWriteTheirKeys() {
            var passes = loadedModel(provider.sectionModel("SkudPasses"));
            var loader = createTemporaryObject(treeComponent, root, { "treeModel": passes });
            tryCompare(loader, "status", Loader.Ready);
            var menu = loader.item.moreMenu;
            compare(menu.section, "SkudPasses");
            menu.show();
            tryCompare(menu, "opacity", 1);
            peers.clearCalls();
            mouseClick(findChild(menu.passSwitches["archive"], "archiveCheck"));
            tryVerify(function() { return peers.calls(1, "selectData(section, params)") === 1
                                   && peers.calls(2, "selectData(section, params)") === 1; }, 5000);
            var params = peers.lastParams(1, "selectData(section, params)");
            verify(params.hasOwnProperty(":archive"), JSON.stringify(params));
            verify(params[":archive"] === undefined || params[":archive"] === null, "archive off writes null");
            verify(!findChild(menu.passSwitches["archive"], "archiveSlider").enabled);
            mouseClick(findChild(menu.passSwitches["passing"], "passingCheck"));
            tryVerify(function() { return peers.calls(2, "selectData(section, params)") === 2; }, 5000);
            params = peers.lastParams(2, "selectData(section, params)");
            compare(params[":passing"], false, "passing on writes the slider's value");
            verify(params[":archive"] === undefined || params[":archive"] === null);
        }

        // Archive of a district's persons

        function test_archiveOnlyOnDistrictServer() {
            var persons = personsByDistrict();
            var loader = createTemporaryObject(treeComponent, root, { "treeModel": persons });
            tryCompare(loader, "status", Loader.Ready);
            var view = loader.item;
            var menu = view.moreMenu;
            compare(menu.section, "Persons");
            compare(view.archiveDistrict, null, "no district: archiving disabled");
            menu.show();
            var entry = findChild(menu, "archiveEntry");
            verify(entry !== null);
            verify(!entry.enabled);
            var districts = rowsOf(persons, "Districts").filter(function(e) { return e.server === 2; });
            verify(districts.length > 0, "a district row of server 2");
            view.pressRow(districts[0].index, null);
            verify(entry.enabled);
            compare(menu.archiveText(), "Archive all from 'Office 2'");
            peers.clearCalls();
            menu.askArchive();
            verify(menu.confirmation.visible);
            compare(menu.confirmation.message, "Persons in 'Office 2'  will be archivate. Continue?");
            mouseClick(findChild(menu.confirmation, "ok"));
            tryVerify(function() { return peers.calls(2, "archivatePersons(params)") === 1; }, 5000);
            compare(peers.lastParams(2, "archivatePersons(params)").district, 10);
            verify(peers.roundTrip(1), "a round trip to server 1");
            compare(peers.calls(1, "archivatePersons(params)"), 0, "the other server is not asked");
            verify(!menu.confirmation.visible);
        }

        function test_archiveCancelled() {
            var persons = personsByDistrict();
            var loader = createTemporaryObject(treeComponent, root, { "treeModel": persons });
            tryCompare(loader, "status", Loader.Ready);
            var view = loader.item;
            view.pressRow(rowsOf(persons, "Districts")[0].index, null);
            peers.clearCalls();
            view.moreMenu.askArchive();
            mouseClick(findChild(view.moreMenu.confirmation, "cancel"));
            verify(!view.moreMenu.confirmation.visible);
            verify(peers.roundTrip(1), "a round trip to server 1");
            verify(peers.roundTrip(2), "a round trip to server 2");
            compare(peers.calls(1, "archivatePersons(params)") + peers.calls(2, "archivatePersons(params)"), 0);
        }

        // The production calendar's hooks

        function test_calendarMenuCallsPageHooks() {
            var host = createTemporaryObject(calendarHostComponent, root,
                                             { "treeModel": provider.sectionModel("ProductionCalendar") });
            tryVerify(function() { return host.view !== null; });
            var menu = host.view.moreMenu;
            compare(menu.section, "ProductionCalendar");
            menu.show();
            tryCompare(menu, "opacity", 1);
            var entries = [];
            function collect(item) {
                for (var i = 0; i < item.children.length; ++i) {
                    var child = item.children[i];
                    if (child.hasOwnProperty("text") && child.hasOwnProperty("clicked") && child.height === 28)
                        entries.push(child);
                    collect(child);
                }
            }
            collect(menu);
            var texts = entries.map(function(e) { return e.text; });
            compare(texts, ["Sync production calendar", "Load from file", "Collaps all", "Expand all", "Update"]);
            mouseClick(entries[0]);
            compare(host.syncs, 1);
            compare(host.loads, 0);
            menu.show();
            tryCompare(menu, "opacity", 1);
            mouseClick(entries[1]);
            compare(host.loads, 1);
            compare(host.syncs, 1);
        }

        // The picker and the tree control

        function test_pickerSelectsAndCloses() {
            var loader = createTemporaryObject(selectComponent, root, { "pickerModel": model });
            tryCompare(loader, "status", Loader.Ready);
            var picker = loader.item;
            var spy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'selected' }", root);
            spy.target = picker;
            mouseClick(findChild(picker, "selectButton"));
            verify(picker.popupOpen);
            var post = postsOf(1)[1];
            findChild(picker, "picker").pressRow(post.index, null);
            compare(spy.count, 1);
            compare(spy.signalArguments[0][0], post.id);
            compare(spy.signalArguments[0][1], post.name);
            compare(spy.signalArguments[0][2], post.row);
            verify(!picker.popupOpen);
            compare(picker.modelView(post.row, "name"), post.name);
        }

        function test_readOnlyPickerDoesNothing() {
            var loader = createTemporaryObject(selectComponent, root, { "pickerModel": model, "readOnly": true });
            tryCompare(loader, "status", Loader.Ready);
            var picker = loader.item;
            var selectedSpy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'selected' }", root);
            var clearedSpy = createTemporaryQmlObject("import QtTest 1.12; SignalSpy { signalName: 'cleared' }", root);
            selectedSpy.target = picker;
            clearedSpy.target = picker;
            mouseClick(findChild(picker, "selectButton"));
            mouseClick(findChild(picker, "clearButton"));
            verify(!picker.popupOpen);
            compare(selectedSpy.count + clearedSpy.count, 0);
        }

        function test_treeControlKeepsChoiceAcrossUpdates() {
            var loader = createTemporaryObject(treeControlComponent, root, { "controlModel": model });
            tryCompare(loader, "status", Loader.Ready);
            var control = loader.item;
            var post = postsOf(2)[2];
            control.choose(post.index, null);
            compare(control.selected.value, post.id);
            compare(control.selected.server, 2);
            compare(control.selectedRows.length, 1);
            model.setFilter("Cl");
            model.clearFilter();
            var again = model.itemIndex(2, post.id, "Posts");
            verify(again.valid);
            verify(control.view.selection.isSelected(again), "the chosen record is chosen again");
        }

        // Names from servers

        function test_names_data() {
            return [
                { tag: "../EditView", name: "../EditView", item: "", delegate: "Delegates/Universal.qml" },
                { tag: "a/b", name: "a/b", item: "", delegate: "Delegates/Universal.qml" },
                { tag: "Posts", name: "Posts", item: "Items/Posts.qml", delegate: "Delegates/Posts" },
                { tag: "Posts.qml", name: "Posts.qml", item: "Items/Posts.qml.qml", delegate: "Delegates/Posts.qml" },
                { tag: "empty", name: "", item: "", delegate: "Delegates/Universal.qml" },
                { tag: "space", name: "Po sts", item: "", delegate: "Delegates/Universal.qml" },
                { tag: "qrc url", name: "qrc:/Dialogs/EditView.qml", item: "", delegate: "Delegates/Universal.qml" },
                { tag: "dot qml only", name: ".qml", item: "", delegate: "Delegates/Universal.qml" }
            ];
        }

        function test_names(data) {
            compare(JNames.itemPath(data.name), data.item);
            compare(JNames.delegatePath("Delegates/", data.name), data.delegate);
        }

        function test_unsafeSectionLoadsEmptyItemArea() {
            openFirst(1);
            var object = provider.getItem("Posts", 2, 1);
            page.itemView.loadForSection(object, "../EditView", {});
            compare(page.itemView.page, null);
            compare(page.itemView.loader.source.toString(), "");
            object.deleteThis();
        }
    }
}
