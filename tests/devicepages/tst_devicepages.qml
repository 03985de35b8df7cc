import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Base.js" as JBase

Item {
    id: root
    width: 1100
    height: 500

    // Every node of a model with its type, id, server and row.
    function nodes(treeModel) {
        var found = [];
        function walk(parentIndex) {
            var count = parentIndex ? treeModel.rowCount(parentIndex) : treeModel.rowCount();
            for (var i = 0; i < count; ++i) {
                var index = parentIndex ? treeModel.index(i, 0, parentIndex) : treeModel.index(i, 0);
                found.push({ "index": index, "type": treeModel.itemType(index), "id": treeModel.itemId(index),
                             "name": treeModel.itemName(index), "row": treeModel.itemRow(index),
                             "server": treeModel.itemServer(index) });
                walk(index);
            }
        }
        walk(null);
        return found;
    }

    // Types each text into a search field, `pace` ms apart as the machine
    // allows; gives when the last key came and the longest gap measured.
    function typeKeys(test, field, texts, pace) {
        var last = 0;
        var longest = 0;
        for (var i = 0; i < texts.length; ++i) {
            var now = Date.now();
            if (i > 0)
                longest = Math.max(longest, now - last);
            last = now;
            field.inputText = texts[i];
            field.changed();
            // The gap between keys is what the search tests are about.
            test.wait(pace);
        }
        return { "last": last, "longest": longest };
    }

    // The item's own timer of the given interval, if any.
    function timerOf(item, interval) {
        for (var i = 0; i < item.resources.length; ++i) {
            var r = item.resources[i];
            if (r.interval === interval && r.running !== undefined)
                return r;
        }
        return null;
    }

    function nodesOf(treeModel, type, server) {
        return nodes(treeModel).filter(function(n) {
            return n.type === type && (server === undefined || n.server === server); });
    }

    // A stand-in for a tree row: it records its waiting marks.
    Component {
        id: rowComponent
        Item {
            property string rowSection: ""
            property int rowId: 0
            property var marks: []
            function setWaiting(flag) { marks.push(flag); }
            function id() { return rowId; }
            function section() { return rowSection; }
        }
    }

    // A model answering a delegate's questions for one row.
    Component {
        id: fakeModelComponent
        QtObject {
            property string flags: ""
            property string name: "Row"
            property string description: ""
            property var data: ({})
            property var objectSections: null
            function itemFlags(index) { return flags; }
            function itemName(index) { return name; }
            function itemDescription(index) { return description; }
            function itemId(index) { return 7; }
            function itemServer(index) { return 2; }
            function itemType(index) { return ""; }
            function itemData(index, field) { return data[field]; }
        }
    }

    // Records what a section list is asked to insert.
    Component {
        id: sectionsComponent
        QtObject {
            property var inserted: []
            function insertRecord(fields, server) { inserted.push({ "fields": fields, "server": server }); }
        }
    }

    // A page root with the pop-up layer the alarm delegates use.
    Component {
        id: delegateHostComponent
        Item {
            id: editView
            width: 400
            height: 300
            readonly property var popup: __popupLoader.item
            property var row: null
            function make(source, properties) {
                var component = Qt.createComponent(source);
                row = component.createObject(__rows, properties);
                return row;
            }
            Column { id: __rows; width: parent.width }
            Loader { id: __popupLoader; anchors.fill: parent; source: "qrc:/Dialogs/Common/Popup.qml" }
        }
    }

    TestCase {
        id: pages
        name: "DevicePages"
        when: windowShown

        property var page: null

        SignalSpy { id: refreshedSpy; signalName: "refreshed" }

        function cleanup() {
            if (page)
                setup.closePage(page);
            page = null;
        }

        function open(view) {
            page = setup.openPage(view, root);
            verify(page !== null, view + " opens");
            var treeModel = page.treeView.treeModel;
            tryVerify(function() {
                var devices = nodes(treeModel).filter(function(n) { return n.row >= 0; });
                return treeModel.object() && treeModel.object().isLoaded()
                    && devices.some(function(n) { return n.server === 1; })
                    && devices.some(function(n) { return n.server === 2; }); }, 10000);
            refreshedSpy.target = page.itemView;
            refreshedSpy.clear();
            return treeModel;
        }

        function pick(node, row) {
            page.onTreeSelected(node.type, node.server, node.row, node.id, node.name, row ? row : null);
        }

        function test_threePicksOpenOnlyTheThird() {
            var treeModel = open("SkudDeviceView");
            var devices = nodesOf(treeModel, "SkudDevices", 2);
            compare(devices.length, 3);
            var rows = devices.map(function(d) {
                return createTemporaryObject(rowComponent, root, { "rowSection": "SkudDevices", "rowId": d.id }); });
            for (var i = 0; i < 3; ++i)
                pick(devices[i], rows[i]);
            compare(rows[0].marks, [true, false]);
            compare(rows[1].marks, [true, false]);
            compare(rows[2].marks, [true]);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            compare(page.currentObject.section(), "SkudDevices");
            compare(page.currentObject.id(), devices[2].id);
            compare(page.currentObject.server(), 2);
            compare(refreshedSpy.count, 1, "one record opened");
            compare(page.itemView.loader.source.toString(), "qrc:/Dialogs/Items/SkudDevices.qml");
            // The editor reports the record: the third row stops.
            tryVerify(function() { return rows[2].marks.length > 1 && rows[2].marks[rows[2].marks.length - 1] === false; }, 3000);

            // The same node again opens nothing and stops its row.
            var again = createTemporaryObject(rowComponent, root, { "rowSection": "SkudDevices", "rowId": devices[2].id });
            pick(devices[2], again);
            verify(!page.itemWaited);
            // Nothing is pending that could open it later.
            var selection = root.timerOf(page, 500);
            verify(selection !== null, "the page's selection timer");
            verify(!selection.running, "no selection waits");
            compare(refreshedSpy.count, 1);
            compare(again.marks.length === 0 || again.marks[again.marks.length - 1] === false, true);
        }

        function test_serverNodes_data() {
            return [
                { tag: "access control", view: "SkudDeviceView", section: "SkudRfidSettings" },
                { tag: "video server", view: "VideoServerDeviceView", section: "VideoServerSettings" },
                { tag: "parking", view: "ParkingDeviceView", section: "" },
                { tag: "alarm", view: "OpsDeviceView", section: "" },
                { tag: "video", view: "VideoDeviceView", section: "" }
            ];
        }

        function test_serverNodes(data) {
            var treeModel = open(data.view);
            // First a device of server 1 is open.
            var device = nodes(treeModel).filter(function(n) { return n.row >= 0 && n.server === 1; })[0];
            pick(device);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            verify(page.itemView.visible);
            // The device editor's own lists have come before the calls are counted.
            tryVerify(function() {
                var editor = page.itemView.page;
                return !editor || editor.connectionsModel === undefined
                    || (editor.connectionsModel && editor.connectionsModel.object().isLoaded()
                        && editor.samplesModel.object().isLoaded());
            }, 5000);
            // Editors without those lists read theirs as they build: server 1
            // is counted once it has been asked nothing for a second (a
            // loaded machine spaces those reads out).
            var asked = -1;
            var since = Date.now();
            tryVerify(function() {
                var now = peers.calls(1, "selectData(section, params)");
                if (now !== asked) {
                    asked = now;
                    since = Date.now();
                }
                return Date.now() - since >= 1000;
            }, 20000, "server 1's device editor has finished reading");
            peers.clearCalls();
            var server = nodesOf(treeModel, "Servers", 2)[0];
            verify(server !== undefined, "server 2 has a node");
            var row = createTemporaryObject(rowComponent, root, { "rowSection": "Servers", "rowId": 2 });
            pick(server, row);
            tryCompare(page, "itemWaited", false, 3000);
            compare(row.marks[row.marks.length - 1], false, "the server row stops");
            if (data.section === "") {
                compare(page.currentObject, null);
                verify(!page.itemView.visible, "the editor closes");
                return;
            }
            verify(page.currentObject !== null);
            compare(page.currentObject.section(), data.section);
            compare(page.currentObject.id(), 1, "the server's settings record is record 1");
            compare(page.currentObject.server(), 2);
            tryVerify(function() {
                return peers.sections(2, "selectData(section, params)").indexOf(data.section) >= 0;
            }, 5000);
            compare(peers.calls(1, "selectData(section, params)"), 0, "server 1 is not asked: " + peers.sections(1, "selectData(section, params)"));
            if (data.section === "SkudRfidSettings") {
                // The card-encoding settings page reads the record and the seed of that server.
                compare(page.itemView.page.object, page.currentObject);
                compare(page.itemView.page.ssidObject.server(), 2);
                return;
            }
            tryCompare(page.itemView.page, "objectFileSize", 1002, 5000);
        }

        function test_channelAndDeviceNodes() {
            var treeModel = open("SkudDeviceView");
            var channel = nodesOf(treeModel, "SkudChannels", 2).filter(function(n) { return n.id === 12; })[0];
            compare(channel.row, -1);
            peers.clearCalls();
            pick(channel);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            compare(page.currentObject.section(), "SkudChannels");
            compare(page.currentObject.id(), 12);
            compare(page.currentObject.server(), 2);
            tryCompare(page.itemView.page, "objectName", "Exit 2", 5000);
            // The record came from server 2; the channel editor then asks that
            // server for the channel's cells.
            tryVerify(function() { return peers.lastSection(2, "selectData(section, params)") === "CellsUsing"; }, 5000);

            var device = nodesOf(treeModel, "SkudDevices", 1)[1];
            verify(device.row >= 0);
            pick(device);
            tryVerify(function() { return page.currentObject && page.currentObject.section() === "SkudDevices"; }, 3000);
            var list = treeModel.object();
            compare(list.server(device.row), 1);
            compare(page.currentObject.id(), device.id);
            compare(page.currentObject.server(), 1);
            // The model keeps the device selected across a rebuild (it knows
            // the current record by section and id only).
            list.refrash();
            tryVerify(function() {
                var index = page.treeView.tree.selection.currentIndex;
                return index.valid && treeModel.itemType(index) === "SkudDevices"
                    && treeModel.itemId(index) === device.id; }, 5000);
        }

        function test_addWithNothingSelected() {
            var treeModel = open("ParkingDeviceView");
            page.treeView.createRecord();
            verify(page.currentObject !== null);
            compare(page.currentObject.section(), "ParkingDevices");
            compare(page.currentObject.id(), 0);
            // The list's first server: its servers are kept in order, its rows
            // in the order the servers answered.
            compare(page.currentObject.server(), 1);
            compare(page.itemValue, 0);
            verify(page.itemView.visible);
        }

        function test_rebuildKeepsEditorScrollAndCollapsed() {
            var treeModel = open("OpsDeviceView");
            var panel = nodesOf(treeModel, "OpsDevices", 1)[0];
            pick(panel);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            var shown = page.currentObject;
            var tree = page.treeView.tree;
            // The operator unfolds both panels, then folds panel 2's again.
            // The rows are looked up anew: the section list's answer may have
            // rebuilt the tree while the editor opened, and a node taken
            // before that is gone with its index.
            var panel2 = nodesOf(treeModel, "OpsDevices", 2)[0];
            tree.expand(nodesOf(treeModel, "OpsDevices", 1)[0].index);
            tree.expand(panel2.index);
            tree.collapse(panel2.index);
            page.treeView.scrollPosition = 30;
            treeModel.object().refrash();
            tryVerify(function() { return treeModel.object().isLoaded(); }, 5000);
            // Whatever the reading brought along has arrived from both servers.
            verify(peers.roundTrip(1), "a round trip to server 1");
            verify(peers.roundTrip(2), "a round trip to server 2");
            verify(page.currentObject === shown, "the editor keeps its record");
            verify(page.itemView.visible);
            compare(refreshedSpy.count, 1);
            var again = nodesOf(treeModel, "OpsDevices", 2)[0];
            verify(!tree.isExpanded(again.index), "the folded alarm panel stays folded");
            verify(tree.isExpanded(nodesOf(treeModel, "Servers", 2)[0].index), "the server stays unfolded");
            compare(page.treeView.scrollPosition, 30);
        }

        function test_searchBurstAppliedOnce() {
            var treeModel = open("SkudDeviceView");
            var field = findChild(page, "search");
            verify(field !== null);
            var typed = ["Of", "Off", "Office"];
            var keys = root.typeKeys(pages, field, typed, 800);
            tryVerify(function() { return nodesOf(treeModel, "SkudDevices").length === 2; }, 10000);
            // A burst whose keys came closer than the search's pause (its
            // timer may end up to 5 % early) is applied a pause after its last key.
            if (keys.longest < 1425)
                verify(Date.now() - keys.last >= 1425, "applied " + (Date.now() - keys.last) + " ms after the last key");
            compare(nodesOf(treeModel, "SkudDevices").map(function(n) { return n.name; }).sort(), ["Office 1", "Office 2"]);
        }

        function test_updateReselectsBothLists() {
            var treeModel = open("SkudDeviceView");
            peers.clearCalls();
            page.treeView.moreMenu.update();
            tryVerify(function() { return peers.calls(1, "selectData(section, params)") >= 2; }, 5000);
            tryVerify(function() { return peers.calls(2, "selectData(section, params)") >= 2; }, 5000);
        }

        // A section made by the creator reaches the server's section store,
        // which takes it, and the tree shows it.
        function test_createSectionOnTheServer() {
            var treeModel = open("OpsDeviceView");
            // Both of server 2's sections are in the tree before the new one.
            tryVerify(function() { return treeModel.objectSections.isLoaded()
                                   && nodesOf(treeModel, "OpsSections", 2).length === 2; }, 10000);
            var before = 2;
            var component = Qt.createComponent("qrc:/Dialogs/OpsSectionCreator.qml");
            var creator = createTemporaryObject(component, root, { "treeModel": treeModel, "server": 2, "panel": 1,
                                                                   "group": 0, "guardsAvailable": 3 });
            peers.clearCalls();
            verify(creator.choose(6));
            tryVerify(function() { return peers.calls(2, "insertData(section, params)") === 1; }, 5000);
            compare(peers.lastSection(2, "insertData(section, params)"), "OpsSections");
            compare(peers.lastParams(2, "insertData(section, params)")[0],
                    { ":name": "New sensor", ":device": 1, ":group": 0, ":type": 6, ":zone": null, ":address": null,
                      ":view": null });
            compare(peers.calls(1, "insertData(section, params)"), 0);
            tryVerify(function() { return nodesOf(treeModel, "OpsSections", 2).length === before + 1; }, 10000);
            verify(nodesOf(treeModel, "OpsSections", 2).some(function(n) { return n.name === "New sensor"; }));
        }

        function test_coverAndEmptyNotice() {
            var treeModel = open("VideoServerDeviceView");
            verify(!page.treeView.isLoading, "loaded: no cover");
            verify(!page.treeView.isEmpty);
        }

        function test_widthStoredPerScreen() {
            open("SkudDeviceView");
            page.listPart.width = 333;
            compare(Number(settings.param(0, "SkudDevices", "containerWidth")), 333);
            setup.closePage(page);
            page = null;
            open("SkudDeviceView");
            compare(page.listPart.width, 333);
            // The video pages read their width under the video servers' name and keep it.
            settings.setParam(0, "VideoServerDevices", "containerWidth", 280);
            setup.closePage(page);
            page = null;
            open("VideoDeviceView");
            compare(page.listPart.width, 280);
            page.listPart.width = 290;
            compare(Number(settings.param(0, "VideoServerDevices", "containerWidth")), 280);
        }

        function test_grabPages_data() {
            return [ { tag: "SkudDeviceView" }, { tag: "ParkingDeviceView" }, { tag: "OpsDeviceView" },
                     { tag: "VideoDeviceView" }, { tag: "VideoServerDeviceView" } ];
        }

        // What an operator sees: rows drawn in the tree, the editor shown.
        function test_grabPages(data) {
            var treeModel = open(data.tag);
            var device = nodes(treeModel).filter(function(n) { return n.row >= 0 && n.server === 2; })[0];
            pick(device);
            tryVerify(function() { return page.currentObject !== null && page.itemView.visible; }, 3000);
            // Both servers' nodes and the online devices show the active green
            // in the tree's side; the editor's card is drawn beside it. Grabbed
            // until drawn so, as a loaded machine draws later.
            var image = null;
            var green = 0;
            var card = 0;
            function count() {
                waitForRendering(page);
                image = grabImage(page);
                green = 0;
                card = 0;
                for (var y = 42; y < 475; y += 1) {
                    for (var x = 0; x < page.listPart.width; x += 2) {
                        var c = image.pixel(x, y);
                        if (Math.abs(c.r * 255 - 0x6b) < 8 && Math.abs(c.g * 255 - 0xc5) < 8 && Math.abs(c.b * 255 - 0x7f) < 8)
                            ++green;
                    }
                    var e = image.pixel(page.listPart.width + 200, y);
                    if (Math.abs(e.r * 255 - 0xfa) < 3 && Math.abs(e.g * 255 - 0xfa) < 3 && Math.abs(e.b * 255 - 0xfa) < 3)
                        ++card;
                }
                return green > 100 && card > 300;
            }
            tryVerify(count, 10000);
            image.save(setup.outputPath("two-servers-" + data.tag));
            verify(green > 100, "green rows: " + green);
            verify(card > 300, "the editor card: " + card);
        }
    }

    TestCase {
        name: "DeviceDelegates"
        when: windowShown

        function row(source, flags, extra) {
            var treeModel = createTemporaryObject(fakeModelComponent, root, { "flags": flags });
            for (var key in extra)
                treeModel[key] = extra[key];
            var component = Qt.createComponent("qrc:/Dialogs/Delegates/" + source + ".qml");
            compare(component.status, Component.Ready, component.errorString());
            return createTemporaryObject(component, root, { "treeModel": treeModel, "modelIndex": ({}) });
        }

        function test_skudDevices_data() {
            return [
                { tag: "0011", flags: "0011", icon: "Tcp.svg", color: JBase.ColorActive, mark: "" },
                { tag: "0111", flags: "0111", icon: "Uart.svg", color: JBase.ColorActive, mark: "" },
                { tag: "0010", flags: "0010", icon: "Tcp.svg", color: JBase.ColorError, mark: "" },
                { tag: "0001", flags: "0001", icon: "Tcp.svg", color: JBase.ColorDescription, mark: "" },
                { tag: "empty", flags: "", icon: "Tcp.svg", color: JBase.ColorDescription, mark: "" },
                { tag: "001100", flags: "001100", icon: "Tcp.svg", color: JBase.ColorActive, mark: "" },
                { tag: "fire", flags: "001102", icon: "Tcp.svg", color: JBase.ColorActive, mark: "Fire.svg" },
                { tag: "attention", flags: "001110", icon: "Tcp.svg", color: JBase.ColorActive, mark: "Attantion.svg" },
                { tag: "five long", flags: "00111", icon: "Tcp.svg", color: JBase.ColorActive, mark: "" }
            ];
        }

        function test_skudDevices(data) {
            var item = row("SkudDevices", data.flags);
            verify(item.icon.source.toString().indexOf("/White/" + data.icon) > 0, item.icon.source);
            compare(String(item.iconColor).toUpperCase(), data.color.toUpperCase());
            compare(item.markItem.visible, data.mark !== "");
            if (data.mark !== "")
                verify(item.markItem.source.toString().indexOf(data.mark) > 0);
            compare(item.section(), "SkudDevices");
            compare(item.id(), 7);
        }

        function test_parkingDevices_data() {
            return [ { tag: "01100", flags: "01100", mark: false, color: JBase.ColorActive },
                     { tag: "01101", flags: "01101", mark: true, color: JBase.ColorActive },
                     { tag: "010", flags: "010", mark: false, color: JBase.ColorError } ];
        }

        function test_parkingDevices(data) {
            var item = row("ParkingDevices", data.flags);
            compare(item.markItem.visible, data.mark);
            compare(String(item.iconColor).toUpperCase(), data.color.toUpperCase());
        }

        function test_videoChannels_data() {
            // The model puts the device's "online" in character 2.
            return [ { tag: "online", flags: "111", color: JBase.ColorActive },
                     { tag: "offline", flags: "110", color: JBase.ColorError },
                     { tag: "disabled", flags: "011", color: JBase.ColorDescription } ];
        }

        function test_videoChannels(data) {
            var item = row("VideoChannels", data.flags);
            compare(String(item.iconColor).toUpperCase(), data.color.toUpperCase());
            compare(item.section(), "VideoChannels");
            compare(row("VideoServerChannels", "11").section(), "VideoChannels");
            compare(row("VideoServerDevices", "11").section(), "VideoDevices");
        }

        function test_waitingShowsTheLoader() {
            var item = row("VideoDevices", "11");
            verify(item.icon.visible);
            item.setWaiting(true);
            verify(item.loader.visible);
            verify(!item.icon.visible);
            item.setWaiting(false);
            verify(item.icon.visible);
            verify(!item.loader.visible);
        }

        function test_sectionBlinks() {
            var item = row("OpsSections", "12500");
            verify(item.icon.source.toString().indexOf("ops_section_4.svg") > 0);
            verify(item.addButton.visible, "a group section has the add button");
            var steady = row("OpsSections", "13200");
            tryVerify(function() {
                return String(steady.iconColor).toUpperCase() === JBase.ColorError.toUpperCase(); }, 5000);
            // The blinking row going through both phases shows the blink
            // ticking meanwhile; the steady row keeps its colour all along.
            var seen = {};
            var steadySeen = {};
            tryVerify(function() {
                seen[String(item.iconColor).toUpperCase()] = true;
                steadySeen[String(steady.iconColor).toUpperCase()] = true;
                return seen[JBase.ColorActive.toUpperCase()] && seen[JBase.ColorError.toUpperCase()];
            }, 10000, "active and error phases");
            compare(Object.keys(steadySeen), [JBase.ColorError.toUpperCase()]);
            verify(!steady.addButton.visible);
        }

        function test_creator() {
            var host = createTemporaryObject(delegateHostComponent, root);
            var sections = createTemporaryObject(sectionsComponent, root);
            var treeModel = createTemporaryObject(fakeModelComponent, root, {
                "flags": "11", "data": { "outputs_available": 0, "guards_available": 3, "device": 4 },
                "objectSections": sections });
            var panel = host.make("qrc:/Dialogs/Delegates/OpsDevices.qml",
                                  { "treeModel": treeModel, "modelIndex": ({}), "width": 400 });
            panel.addButton.openCreator();
            var creator = panel.addButton.openCreator();
            // The first opening's creator goes once its deletion comes round.
            tryVerify(function() {
                var kept = 0;
                for (var j = 0; j < host.popup.container.children.length; ++j)
                    if (host.popup.container.children[j].objectName === "popupComponent")
                        ++kept;
                return kept === 1;
            }, 10000, "one creator after two openings");
            compare(creator.height, 192);
            compare(creator.types.length, 6);
            verify(host.popup.visible);
            // No outputs: "Relay" is greyed and takes no click.
            verify(!creator.choose(1));
            compare(sections.inserted.length, 0);
            verify(creator.choose(2));
            compare(sections.inserted.length, 1);
            compare(sections.inserted[0].server, 2);
            compare(sections.inserted[0].fields, { ":name": "New section", ":device": 4, ":group": 0, ":type": 2,
                                                   ":zone": null, ":address": null, ":view": null });
        }

        function test_creatorOpensUpwardsOnTheLastRow() {
            var host = createTemporaryObject(delegateHostComponent, root, { "height": 120 });
            var treeModel = createTemporaryObject(fakeModelComponent, root, {
                "flags": "12500", "description": "4" });
            var rows = [];
            for (var i = 0; i < 3; ++i)
                rows.push(host.make("qrc:/Dialogs/Delegates/OpsSections.qml",
                                    { "treeModel": treeModel, "modelIndex": ({}), "width": 400 }));
            var creator = rows[2].addButton.openCreator();
            compare(creator.height, 162, "a group's creator has no group entry");
            compare(creator.panel, 4);
            compare(creator.group, 7);
            var bottom = rows[2].mapToItem(host, 0, rows[2].height).y;
            compare(host.popup.container.y, bottom - (162 + 30));
        }
    }

    TestCase {
        name: "SamplesLoader"
        when: windowShown

        property var loader: null

        Component {
            id: loaderHost
            Item {
                property int server: 2
                width: 500
                height: 400
                readonly property alias page: __loader.item
                Loader { id: __loader; anchors.fill: parent; source: "qrc:/Dialogs/Items/SkudSamplesLoader.qml" }
            }
        }

        function init() {
            var host = createTemporaryObject(loaderHost, root);
            tryVerify(function() { return host.page !== null; });
            loader = host.page;
        }

        function choose(text) {
            var url = peers.writeFile("library.json", text);
            // What the file dialog's accept handler does.
            loader.fileField.selectItem(url, "", "");
        }

        function test_preview_data() {
            return [
                { tag: "vendors in order", text: '[{"vendor":"A","device":"X"},{"vendor":"B","device":"Y"},{"vendor":"A","device":"Z"}]',
                  preview: "<b>Expected device models:</b><br><br><b>A:</b><br>- X<br>- Z<br><br><b>B:</b><br>- Y<br><br>" },
                { tag: "no vendor", text: '[{"device":"X"},{}]',
                  preview: "<b>Expected device models:</b><br><br><b>undefined:</b><br>- X<br><br>" },
                { tag: "no entries", text: '[]', preview: "<b>No data expected...:</b><br>" },
                { tag: "empty file", text: "", preview: "" },
                { tag: "not JSON", text: "vendor A", preview: "" },
                { tag: "markup as text", text: '[{"vendor":"<img src=x>","device":"<b>D</b>"}]',
                  preview: "<b>Expected device models:</b><br><br><b>&lt;img src=x&gt;:</b><br>- &lt;b&gt;D&lt;/b&gt;<br><br>" }
            ];
        }

        function test_preview(data) {
            choose(data.text);
            compare(loader.context, data.text);
            compare(loader.previewText(data.text), data.preview);
            compare(loader.preview.text === "", data.preview === "");
        }

        function test_loadSendsTheFileText_data() {
            return [ { tag: "library", text: '[{"vendor":"A","device":"X"}]' }, { tag: "not JSON", text: "{oops" },
                     { tag: "empty", text: "" } ];
        }

        function test_loadSendsTheFileText(data) {
            peers.clearCalls();
            choose(data.text);
            compare(loader.object.server(), 2);
            loader.load();
            tryVerify(function() { return peers.calls(2, "loadSamples(params)") === 1; }, 5000);
            compare(peers.lastParams(2, "loadSamples(params)")[0]["content"], data.text);
            compare(peers.calls(1, "loadSamples(params)"), 0);
        }
    }

    // The intercom numbering plan screen over the intercom device tree.
    TestCase {
        id: intercomPlan
        name: "IntercomPlanPage"
        when: windowShown

        property var page: null

        SignalSpy { id: planRefreshes; signalName: "refreshed" }

        function child(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = child(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function cleanup() {
            if (page)
                setup.closePage(page);
            page = null;
        }

        function open() {
            page = setup.openPage("IntercomNumbersPlanView", root);
            verify(page !== null);
            var treeModel = page.treeView.treeModel;
            tryVerify(function() {
                return treeModel.object() && treeModel.object().isLoaded()
                    && nodesOf(treeModel, "IntercomDevices", 1).length === 3
                    && nodesOf(treeModel, "IntercomDevices", 2).length === 3; }, 10000);
            planRefreshes.target = page.itemView;
            planRefreshes.clear();
            return treeModel;
        }

        function pick(node, row) {
            page.onTreeSelected(node.type, node.server, node.row, node.id, node.name, row ? row : null);
        }

        // Of three devices chosen within half a second only the last opens, in the plan editor.
        function test_threeQuickChoicesOpenTheLast() {
            var treeModel = open();
            var devices = nodesOf(treeModel, "IntercomDevices", 2);
            var rows = devices.map(function(d) {
                return createTemporaryObject(rowComponent, root, { "rowSection": "IntercomDevices", "rowId": d.id }); });
            for (var i = 0; i < 3; ++i)
                pick(devices[i], rows[i]);
            compare(rows[0].marks, [true, false]);
            compare(rows[1].marks, [true, false]);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            compare(page.currentObject.section(), "IntercomDevices");
            compare(page.currentObject.id(), devices[2].id);
            compare(page.currentObject.server(), 2);
            compare(planRefreshes.count, 1, "one record opened");
            compare(page.itemView.loader.source.toString(), "qrc:/Dialogs/Items/IntercomNumbersPlans.qml");
            tryVerify(function() { return page.itemView.page && page.itemView.page.deviceId === devices[2].id; }, 5000);
            tryVerify(function() { return peers.lastSection(2, "selectData(section, params)") === "IntercomNumbersPlans"; }, 5000);
        }

        // A server row opens that server's intercom settings, record 1; a save writes record 1 back.
        function test_serverRowOpensTheSettings() {
            var treeModel = open();
            peers.clearCalls();
            var server = nodesOf(treeModel, "Servers", 2)[0];
            verify(server !== undefined);
            pick(server);
            tryVerify(function() { return page.currentObject !== null; }, 3000);
            compare(page.currentObject.section(), "IntercomSettings");
            compare(page.currentObject.id(), 1);
            compare(page.currentObject.server(), 2);
            compare(page.itemView.loader.source.toString(), "qrc:/Dialogs/Items/IntercomSettings.qml");
            var editor = page.itemView.page;
            tryCompare(child(editor, "user"), "text", "sip2", 5000);
            compare(child(editor, "format").text, "BBEERRR");
            compare(peers.calls(1, "selectData(section, params)"), 0, "server 1 is not asked");
            child(editor, "port").text = "5070";
            editor.save();
            tryVerify(function() { return peers.calls(2, "updateData(section, params)") === 1; }, 5000);
            compare(peers.lastSection(2, "updateData(section, params)"), "IntercomSettings");
            compare(peers.lastParams(2, "updateData(section, params)")[0],
                    { ":id": 1, ":port": 5070, ":user": "sip2", ":password": "pw2", ":stun_host": "stun2",
                      ":stun_port": 3478, ":number_format": "BBEERRR" });
        }

        // The device search applies 1.5 s after the last key, not while typing.
        function test_searchAfterTheLastKey() {
            var treeModel = open();
            var field = child(page, "search");
            verify(field !== null);
            var typed = ["Y", "Ya", "Yard"];
            var keys = root.typeKeys(intercomPlan, field, typed, 800);
            tryVerify(function() { return nodesOf(treeModel, "IntercomDevices").length === 2; }, 10000);
            // Checked as far as the machine kept to the typing pace: applied a
            // pause after the last key (its timer may end up to 5 % early).
            if (keys.longest < 1425)
                verify(Date.now() - keys.last >= 1425, "applied " + (Date.now() - keys.last) + " ms after the last key");
            compare(nodesOf(treeModel, "IntercomDevices").map(function(n) { return n.name; }).sort(), ["Yard 1", "Yard 2"]);
        }
    }
}
