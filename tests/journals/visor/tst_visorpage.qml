import QtQuick 2.12
import QtTest 1.12
import "qrc:/Dialogs" as Dialogs

Item {
    id: root
    width: 1280
    height: 800

    Component { id: pageComponent; Dialogs.VisorView { width: 1280; height: 800 } }

    TestCase {
        id: test
        name: "VisorPage"
        when: windowShown

        function init() { visorPeer.reset(); }
        // A call of the test's own answered: the peer has seen every call
        // made before it and the page has had their answers.
        function roundTrip() {
            var before = visorPeer.roundTrips();
            visorPeer.roundTrip();
            tryVerify(function() { return visorPeer.roundTrips() > before; }, 10000, "a round trip to the peer");
        }
        // A round trip on the video session of the channel's one stream, the
        // connection its play requests take: the peer has then had every play
        // request the stream made so far.
        function videoRoundTrip(channel) {
            var before = visorPeer.videoRoundTrips(channel);
            tryVerify(function() {
                return visorPeer.videoRoundTrip(channel) === 1 && visorPeer.videoRoundTrips(channel) > before;
            }, 20000, "a round trip on the video session of channel " + channel);
        }

        function visorRecord(id) {
            var item = provider.getItem("VisorSettings", id, 1);
            tryVerify(function() { return item.view("name") !== ""; }, 5000, "visor " + id + " loads");
            return item;
        }
        function pageFor(id, rights) {
            if (rights)
                visorPeer.setRights(rights);
            var item = visorRecord(id);
            var page = createTemporaryObject(pageComponent, root, { "visor": item });
            verify(page);
            return page;
        }
        function queueLoaded(page, count) {
            tryVerify(function() { return page.model && page.model.rowCount() === count; }, 5000, count + " events");
        }
        function tilesShown(page, count) {
            tryVerify(function() {
                var tiles = page.tiles();
                if (tiles.length !== count)
                    return false;
                for (var i = 0; i < tiles.length; ++i)
                    if (tiles[i].title === "")
                        return false;
                return true;
            }, 5000, count + " tiles read their channels");
            return page.tiles();
        }

        function grab(item, name) {
            var image = null;
            item.grabToImage(function(result) { image = result; result.saveToFile(visorPeer.outputPath(name)); });
            tryVerify(function() { return image !== null; }, 5000, "grabbed " + name);
            return grabImage(item);
        }
        function near(colour, expected) {
            var a = Qt.darker(colour, 1.0), b = Qt.darker(expected, 1.0);
            return Math.abs(a.r - b.r) < 0.04 && Math.abs(a.g - b.g) < 0.04 && Math.abs(a.b - b.b) < 0.04;
        }
        function captions(buttons) {
            var list = [];
            for (var i = 0; i < buttons.length; ++i)
                list.push(buttons[i].text);
            return list;
        }
        function popupButtons(page) {
            var list = [];
            var find = function(item) {
                for (var i = 0; i < item.children.length; ++i) {
                    if (item.children[i].objectName === "popupButton")
                        list.push(item.children[i]);
                    find(item.children[i]);
                }
            };
            find(page.popup);
            return list;
        }
        function child(item, name) {
            for (var i = 0; i < item.children.length; ++i) {
                if (item.children[i].objectName === name)
                    return item.children[i];
                var found = child(item.children[i], name);
                if (found)
                    return found;
            }
            return null;
        }
        function queueRow(item, row) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i];
                if (c.objectName === "queueRow" && c.row === row && c.visible && c.height > 0)
                    return c;
                var found = queueRow(c, row);
                if (found)
                    return found;
            }
            return null;
        }
        // The row's cell comes with the table's next layout, and a queue read
        // again clears the selection: press until the row stays selected.
        function selectRow(page, row) {
            tryVerify(function() {
                if (page.currentRow === row)
                    return true;
                var cell = queueRow(page.table, row);
                if (cell)
                    mouseClick(cell, 20, 20);
                return page.currentRow === row;
            }, 5000, "row " + row + " selected");
        }
        function pushEvent(id, period, type, entry, exit) {
            visorPeer.push("EventsQueue", { "operation": "insert", "id": id, "period": period, "type": type,
                "direction": 1, "person_id": 2, "person_name": "Petrova Anna", "channel_id": 1,
                "channel_name": "Turnstile", "photo": "paint:Petrova", "entry_camera": entry, "exit_camera": exit,
                "category": 1 });
        }

        function test_settingsFallBackToTheDefaults_data() {
            return [ { tag: "empty text", visor: 2 }, { tag: "broken JSON", visor: 4 }, { tag: "an array", visor: 6 } ];
        }
        function test_settingsFallBackToTheDefaults(data) {
            var page = pageFor(data.visor);
            compare(page.settings, page.defaultSettings());
            verify(!page.controlPanel.groupSwitch.visible);
            compare(page.table.x, 0, "the queue on the left");
            compare(page.frame.x, page.table.width);
            compare(page.tiles().length, 0);
            verify(page.model, "the queue is made all the same");
        }

        function test_queueOnTheRight() {
            var page = pageFor(3);
            compare(page.table.x, page.width - page.table.width);
            compare(page.frame.x, 5);
        }

        function test_sixChannelsGiveFourTiles() {
            var page = pageFor(1);
            var tiles = tilesShown(page, 4);
            compare(page.model.object().filter()[":channels"], "v1c,v2c,v3c,v4c,v5c,v6c,");
            var titles = [];
            for (var i = 0; i < tiles.length; ++i) {
                titles.push(tiles[i].title);
                compare(tiles[i].number, i + 1);
                compare(tiles[i].x, page.width / 5 * (i + 1));
            }
            compare(titles, ["Turnstile", "Door", "Gate", "Warehouse"]);
            compare(page.channels, [1, 2, 3, 4, 5, 6]);
            page.objectUpdated();
            compare(page.channels, [1, 2, 3, 4, 5, 6], "no repeats on a second reading");
            compare(tilesShown(page, 4).length, 4);
        }

        function test_groupCommand_data() {
            return [ { tag: "all access points", visor: 3, channels: [0],
                       title: "All access points", text: "Set all pass point block mode?" },
                     { tag: "the visor's own", visor: 1, channels: [1, 2, 3, 4, 5, 6],
                       title: "All access points of 'Main entrance'", text: "Set all pass point of 'Main entrance' block mode?" } ];
        }
        function test_groupCommand(data) {
            var page = pageFor(data.visor);
            queueLoaded(page, 3);
            verify(page.controlPanel.groupSwitch.visible);
            compare(child(page.controlPanel, "groupTitle").text, data.title);
            visorPeer.clearCalls();
            mouseClick(child(page.controlPanel, "groupButton1"));
            verify(page.confirmation.visible);
            compare(page.confirmation.title, "Attention");
            compare(page.confirmation.text, data.text);
            mouseClick(child(page.confirmation, "confirmOk"));
            verify(!page.confirmation.visible);
            tryVerify(function() { return visorPeer.calls("setChannelsMode(params)") === 1; }, 5000);
            compare(visorPeer.lastParams("setChannelsMode(params)")[0], { "channels": data.channels, "mode": 1 });
            // Half a second later every tile's record reads itself again.
            tryVerify(function() { return visorPeer.calls("selectData(section, params)") >= page.tiles().length; }, 3000);
            for (var id = 1; id <= 2; ++id)
                compare(visorPeer.stored("SkudChannels", id).mode, 1, "the peer set channel " + id);
        }

        function test_groupCommandNeedsTheQueue() {
            var page = pageFor(3, { "SkudDevices": 1, "VideoServerDevices": 1 });
            verify(!page.model);
            visorPeer.clearCalls();
            page.setMode(1, "Block mode");
            verify(page.confirmation.visible);
            mouseClick(child(page.confirmation, "confirmOk"));
            roundTrip();
            compare(visorPeer.calls("setChannelsMode(params)"), 0);
            mouseClick(child(page.confirmation, "confirmCancel"));
            verify(!page.confirmation.visible);
        }

        function test_tileButtons_data() {
            return [ { tag: "normal", tile: 0, left: ["Set free mode"], centre: ["Open entry", "Open exit"], right: ["Set block mode"] },
                     { tag: "block", tile: 1, left: ["Set free mode"], centre: [], right: ["Set normal mode"] },
                     { tag: "free", tile: 2, left: ["Set normal mode"], centre: [], right: ["Set block mode"] },
                     { tag: "offline", tile: 3, left: [], centre: [], right: [] } ];
        }
        function test_tileButtons(data) {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[data.tile];
            compare(captions(tile.leftButtons()), data.left);
            compare(captions(tile.centreButtons()), data.centre);
            compare(captions(tile.rightButtons()), data.right);
        }

        function test_tileOptionsOff() {
            // Visor 3 has mode changes and door opening off.
            var page = pageFor(3);
            var tile = tilesShown(page, 2)[0];
            compare(tile.leftButtons().length, 0);
            compare(tile.centreButtons().length, 0);
            compare(tile.rightButtons().length, 0);
        }

        function test_tileLook() {
            var page = pageFor(1);
            var tiles = tilesShown(page, 4);
            tryCompare(tiles[0], "caption", "Door locked", 10000);
            tryCompare(tiles[3], "caption", "Device offline", 10000);
            compare(tiles[0].caption, "Door locked");
            compare(tiles[0].description, "Mode: normal pass");
            compare(tiles[1].description, "Mode: block");
            compare(tiles[2].caption, "Door unlocked");
            compare(tiles[2].description, "Mode: free pass");
            compare(tiles[3].caption, "Device offline");
            compare(tiles[3].description, "...");
            compare(tiles[3].centrePicture.source, "../../Images/Icons/White/Tcp.svg");
            var y = page.height - 100 + 5;
            var colours = ["#6BC57F", "#FF6633", "#FF9933", "#CDCBC6"];
            // The headers fade to their mode's colour.
            tryVerify(function() {
                var shown = grabImage(page);
                for (var i = 0; i < 4; ++i)
                    if (!near(shown.pixel(tiles[i].x + 3, y), colours[i]))
                        return false;
                return true;
            }, 10000, "the tiles' headers in their colours");
            var image = grab(page, "page-tiles");
            for (var i = 0; i < 4; ++i)
                verify(near(image.pixel(tiles[i].x + 3, y), colours[i]), "tile " + (i + 1) + " header " + image.pixel(tiles[i].x + 3, y));
        }

        function test_doorCommandsThenTheRecordReadsAgain() {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[0];
            visorPeer.clearCalls();
            mouseClick(child(tile, "centreArea"));
            tryVerify(function() { return page.popup.opacity === 1 && page.popup.width === 270; }, 2000);
            compare(page.popup.x, tile.x + 80);
            var buttons = popupButtons(page);
            compare(buttons.length, 2);
            mouseClick(buttons[0]);
            tryVerify(function() { return visorPeer.calls("openDoorEntry(params)") === 1; }, 5000);
            compare(visorPeer.lastParams("openDoorEntry(params)")[0], { "channel": 1, "direction": 1 });
            tryVerify(function() { return visorPeer.lastSection("selectData(section, params)") === "SkudChannels"; }, 5000,
                      "the tile's record selects itself again");
            tryVerify(function() { return page.popup.opacity === 0; }, 2000);

            mouseClick(child(tile, "rightArea"));
            compare(page.popup.x, tile.x + 90);
            tryVerify(function() { return popupButtons(page).length === 1 && page.popup.width === 270; }, 2000);
            mouseClick(popupButtons(page)[0]);
            tryVerify(function() { return visorPeer.calls("changeDeviceMode(params)") === 1; }, 5000);
            compare(visorPeer.lastParams("changeDeviceMode(params)")[0], { "channel": 1, "mode": 1 });
            tryCompare(tile, "mode", 1, 5000);
            compare(tile.rightButtons()[0].text, "Set normal mode");
        }

        function test_unansweredDoorCommand() {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[0];
            compare(tile.mode, 0);
            // The wait shortened; the server answers well after it.
            tile.commandWait = 300;
            visorPeer.delay("changeDeviceMode(params)", 2500);
            mouseClick(child(tile, "rightArea"));
            tryVerify(function() { return popupButtons(page).length === 1 && page.popup.width === 270; }, 2000);
            mouseClick(popupButtons(page)[0]);
            tryVerify(function() { return visorPeer.messages().length === 1; }, 5000, "the operator is told");
            compare(visorPeer.messages()[0].split("|")[1], "The server did not answer the command for the door 'Turnstile'");
            verify(visorPeer.messages()[0].split("|")[0].indexOf("Error") >= 0, visorPeer.messages()[0]);
            compare(tile.mode, 0, "the tile keeps its mode");
            // The late answer is applied: the record reads itself again.
            tryCompare(tile, "mode", 1, 10000);
            compare(visorPeer.messages().length, 1);
        }

        function test_refusedDoorCommandIsNoSilence() {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[0];
            tile.commandWait = 300;
            visorPeer.refuse("changeDeviceMode(params)", "Channel is busy");
            mouseClick(child(tile, "rightArea"));
            tryVerify(function() { return popupButtons(page).length === 1 && page.popup.width === 270; }, 2000);
            mouseClick(popupButtons(page)[0]);
            tryVerify(function() { return visorPeer.messages().length === 1; }, 5000, "the refusal is shown");
            verify(visorPeer.messages()[0].indexOf("did not answer") < 0, visorPeer.messages()[0]);
            // The refusal was the answer: no command is awaited any more, so the
            // wait ends in nothing.
            tryVerify(function() { return tile.__unanswered === 0; }, 5000, "the refusal ends the wait");
            compare(visorPeer.messages().length, 1);
            compare(tile.mode, 0);
        }

        function test_clickOutsideClosesThePopup() {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[0];
            mouseClick(child(tile, "leftArea"));
            tryVerify(function() { return page.popup.opacity === 1; }, 2000);
            compare(page.popup.x, tile.x + 40);
            mouseClick(page, 600, 200);
            tryVerify(function() { return page.popup.opacity === 0; }, 2000);
            compare(visorPeer.calls("changeDeviceMode(params)"), 0);
        }

        function test_offlineAndBack() {
            var page = pageFor(1);
            var tile = tilesShown(page, 4)[0];
            visorPeer.setField("SkudChannels", 1, "online", 0);
            page.door1.refrash();
            tryCompare(tile, "online", false, 5000);
            compare(tile.caption, "Device offline");
            compare(tile.centrePicture.source, "../../Images/Icons/White/Tcp.svg");
            compare(tile.modeColor, "#CDCBC6");
            compare(tile.centreButtons().length, 0);
            visorPeer.setField("SkudChannels", 1, "online", 1);
            page.door1.refrash();
            tryCompare(tile, "online", true, 5000);
            compare(tile.centrePicture.source, "../../Images/Icons/White/Timer.svg");
            compare(tile.modeColor, "#6BC57F");
            compare(tile.caption, "Door locked");
        }

        function test_unknownChannelAndNoRight() {
            visorPeer.setField("SkudChannels", 2, "name", "");
            var page = pageFor(1);
            tryVerify(function() { return page.tiles().length === 4 && page.tiles()[1].caption !== ""; }, 5000);
            compare(page.tiles()[1].caption, "Device not found");
            var bare = pageFor(1, { "Events": 1, "VideoServerDevices": 1 });
            compare(bare.tiles().length, 4);
            for (var i = 0; i < 4; ++i)
                verify(!bare.tiles()[i].visible, "a tile without its record is hidden");
            verify(!bare.door1);
        }

        function test_liveRestartsOnlyOnACameraChange() {
            var page = pageFor(1);
            tilesShown(page, 4);
            tryCompare(page, "entryCamera", 7, 5000);
            compare(page.exitCamera, 8);
            verify(page.frame.entryPlayer.visible);
            compare(page.frame.title, "Last pass");
            tryVerify(function() { return visorPeer.plays(7).length > 0 && visorPeer.plays(8).length > 0; }, 20000);
            compare(visorPeer.plays(7)[visorPeer.plays(7).length - 1], "live");
            compare(page.frame.entryPlayer.channel, 7);
            compare(page.frame.exitPlayer.channel, 8);
            visorPeer.clearCalls();
            page.frame.updateFrame();
            page.viewDoor = 1;
            // What the frame's update made the players ask has reached the
            // peer on their video sessions.
            videoRoundTrip(7);
            videoRoundTrip(8);
            compare(visorPeer.plays(7), [], "the same cameras leave the live video running");
            compare(visorPeer.plays(8), [], "the same cameras leave the live video running");
            mouseClick(tilesShown(page, 4)[1].videoButton);
            compare(page.viewDoor, 2);
            compare(page.entryCamera, 8);
            compare(page.exitCamera, 7);
            compare(page.frame.entryPlayer.channel, 8);
            compare(page.frame.exitPlayer.channel, 7);
            verify(tilesShown(page, 4)[1].videoButton.opacity === 1 && tilesShown(page, 4)[0].videoButton.opacity === 0.5);
        }

        function test_selectedRowPlaysTheArchive() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            tryCompare(page, "entryCamera", 7, 5000);
            tryVerify(function() { return visorPeer.plays(7).length > 0 && visorPeer.plays(8).length > 0; }, 20000);
            var moment = new Date();
            moment.setHours(10, 0, 0, 0);
            pushEvent(50, moment, 1, 7, 8);
            queueLoaded(page, 4);
            compare(page.currentRow, -1);
            compare(page.model.itemId(0), 50);
            visorPeer.clearCalls();
            selectRow(page, 0);
            compare(page.frame.viewMode, 1);
            compare(page.frame.title, "Archive from " + page.model.itemDateTime(0));
            verify(page.frame.closeButton.visible);
            tryVerify(function() { return visorPeer.plays(7).length > 0 && visorPeer.plays(8).length > 0; }, 20000);
            // A press repeated after a queue read asks the same archive again.
            [7, 8].forEach(function(camera) {
                visorPeer.plays(camera).forEach(function(play) {
                    compare(play, "archive 09:59:50-10:01:00", "camera " + camera);
                });
            });
            var title = page.frame.title;

            visorPeer.clearCalls();
            pushEvent(51, new Date(), 2, 7, 8);
            queueLoaded(page, 5);
            tryCompare(page, "currentRow", -1, 5000);
            compare(page.frame.viewMode, 1);
            compare(page.frame.title, title, "new events keep the archive");
            videoRoundTrip(7);
            videoRoundTrip(8);
            compare(visorPeer.plays(7), []);
            compare(visorPeer.plays(8), []);

            mouseClick(page.frame.closeButton);
            compare(page.frame.viewMode, 0);
            compare(page.currentRow, -1);
            compare(page.frame.title, "Last pass");
            compare(page.frame.nameText.text, "Petrova Anna");
            tryVerify(function() { return visorPeer.plays(7).indexOf("live") >= 0 && visorPeer.plays(8).indexOf("live") >= 0; },
                      5000, "closing returns to the live video");
        }

        function test_typeFortyOnTheCard() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            pushEvent(60, new Date(), 40, 7, 8);
            queueLoaded(page, 4);
            // The page hears of the queue's new contents a moment later.
            tryCompare(page.frame.kindText, "text", "Operator opening refused", 5000);
            compare(page.frame.accent, "#A5ABBD");
            compare(page.frame.kindIcon.source, "../../Images/Icons/White/EventUnknown.svg");
            compare(page.frame.directionText.text, "Entry");
            var image = grab(page, "page-type40");
            var tab = child(page.frame, "frameTab");
            var point = tab.mapToItem(page, 2, 2);
            verify(near(image.pixel(point.x, point.y), "#A5ABBD"), "the tab in the default accent");
        }

        function test_history_data() {
            var one = { "type": 1, "direction": 1, "period": "27.12.2026 08:00:00", "channel": "Turnstile" };
            var two = { "type": 7, "direction": 0, "period": "27.12.2026 09:00:00", "channel": "Door" };
            return [ { tag: "array", text: JSON.stringify([one, two]), rows: [["Entry", "Turnstile"], ["Exit", "Door"]] },
                     { tag: "object", text: JSON.stringify({ "1": two, "2": one }), rows: [["Exit", "Door"], ["Entry", "Turnstile"]] },
                     { tag: "no JSON", text: "{ not json", rows: [] },
                     { tag: "empty", text: "", rows: [] } ];
        }
        function test_history(data) {
            visorPeer.answerHistory("[" + JSON.stringify({ "type": 1, "direction": 1, "period": "x", "channel": "old" }) + "]");
            var page = pageFor(1);
            queueLoaded(page, 3);
            tryVerify(function() { return page.frame.historyRows().length === 1; }, 5000, "the first history");
            visorPeer.answerHistory(data.text);
            visorPeer.clearCalls();
            // A new event comes to the frame: its history is asked.
            pushEvent(70, new Date(), 1, 7, 8);
            tryVerify(function() { return visorPeer.calls("exportPersonHistory(params)") >= 1; }, 10000);
            var params = visorPeer.lastParams("exportPersonHistory(params)")[0];
            compare(params.person, 2);
            compare(params.channels, "v1c,v2c,v3c,v4c,v5c,v6c,");
            tryVerify(function() { return page.frame.historyRows().length === data.rows.length; }, 5000);
            // The rows are laid out one below the other.
            tryVerify(function() {
                var laid = page.frame.historyRows();
                for (var i = 0; i < laid.length; ++i)
                    if (laid[i].y !== 30 * i)
                        return false;
                return true;
            }, 10000, "the history rows are laid out");
            var rows = page.frame.historyRows();
            compare(rows.length, data.rows.length);
            for (var i = 0; i < rows.length; ++i) {
                compare(rows[i].y, 30 * i);
                compare([rows[i].directionText, rows[i].channel], data.rows[i]);
            }
        }

        // A new event's history comes into the rows of the last one: nothing
        // is made or released for the rows both have.
        function test_historyRowsKept() {
            var row = function(channel) { return { "type": 1, "direction": 1, "period": "x", "channel": channel }; };
            visorPeer.answerHistory(JSON.stringify([row("a"), row("b")]));
            var page = pageFor(1);
            queueLoaded(page, 3);
            tryVerify(function() { return page.frame.historyRows().length === 2; }, 5000, "the first history");
            var first = page.frame.historyRows();
            visorPeer.answerHistory(JSON.stringify([row("c"), row("d"), row("e")]));
            pushEvent(71, new Date(), 1, 7, 8);
            tryVerify(function() { return page.frame.historyRows().length === 3; }, 10000, "the second history");
            var second = page.frame.historyRows();
            verify(second[0] === first[0] && second[1] === first[1], "the rows of the first history show the second");
            compare([second[0].channel, second[1].channel, second[2].channel], ["c", "d", "e"]);
            compare(second[2].y, 60);
            visorPeer.answerHistory(JSON.stringify([row("f")]));
            pushEvent(72, new Date(), 1, 7, 8);
            tryVerify(function() { return page.frame.historyRows().length === 1; }, 10000, "the third history");
            verify(page.frame.historyRows()[0] === first[0]);
            compare(page.frame.historyRows()[0].channel, "f");
            compare(second[1].visible || second[2].visible, false, "the rows left over are hidden");
        }

        function childNamed(item, name) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i];
                if (c.objectName === name)
                    return c;
                var found = childNamed(c, name);
                if (found)
                    return found;
            }
            return null;
        }

        // Under a flood every row shows a new event at each announcement:
        // only the rows in view are made and painted.
        function test_onlyRowsInViewAreMade() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            for (var id = 80; id < 100; ++id)
                pushEvent(id, new Date(), 1, 7, 8);
            queueLoaded(page, 23);
            var view = childNamed(page.table, "queueView");
            verify(view);
            var shown = function() {
                return queueRows(view, []).filter(function(row) { return row.visible; }).length;
            };
            // Rows are at least 101 pixels high.
            var fit = Math.ceil(view.flickableItem.height / 101) + 1;
            tryVerify(function() { return shown() >= Math.min(fit - 1, 3); }, 5000, "the rows in view are made");
            verify(shown() <= fit, shown() + " rows made for at most " + fit + " in view");
        }

        // Every row the table holds; the same objects as long as the table keeps its delegates.
        function queueRows(item, list) {
            for (var i = 0; i < item.children.length; ++i) {
                var c = item.children[i];
                if (c.objectName === "queueRow")
                    list.push(c);
                queueRows(c, list);
            }
            return list;
        }
        function historyCalls() { return visorPeer.calls("exportPersonHistory(params)"); }

        function test_historyOncePerShownEvent() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            tryVerify(function() { return historyCalls() === 1; }, 5000, "the newest event's history");
            // The frame updated again on the same event: no new call.
            page.frame.updateFrame();
            page.frame.updateFrame();
            pushEvent(80, new Date(), 1, 7, 8);
            tryVerify(function() { return page.model.itemId(0) === 80; }, 5000);
            tryCompare(page.frame.timeText, "text", page.table.itemDateTime(0), 5000);
            tryVerify(function() { return historyCalls() === 2; }, 5000, "the new event's history");
            // The same event pushed again is merged: still the event shown.
            var revision = page.model.revision;
            pushEvent(80, new Date(), 2, 7, 8);
            tryVerify(function() { return page.model.revision > revision && page.model.itemType(0) === 2; }, 5000);
            compare(historyCalls(), 2);
            // A chosen row shows its event: one call for it.
            selectRow(page, 2);
            tryVerify(function() { return historyCalls() === 3; }, 5000);
            compare(visorPeer.lastParams("exportPersonHistory(params)")[0].person,
                    page.model.itemHistoryParams(2).person);
        }

        function test_burstKeepsTheRows() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            for (var id = 100; id < 130; ++id)
                pushEvent(id, new Date(), 1, 7, 8);
            tryVerify(function() { return page.model.itemId(0) === 129 && page.model.rowCount() === 30; }, 10000);
            var before = [];
            tryVerify(function() { before = queueRows(page.table, []); return before.length >= 4; }, 5000);
            var revision = page.model.revision;
            for (id = 130; id < 730; ++id)
                pushEvent(id, new Date(), 1 + id % 3, 7, 8);
            tryVerify(function() { return page.model.itemId(0) === 729; }, 20000, "the burst is in");
            compare(page.model.rowCount(), 30);
            compare(page.model.itemId(29), 700);
            // The table kept its rows: no delegate was made for an event...
            var after = queueRows(page.table, []);
            compare(after.length, before.length);
            for (var i = 0; i < before.length; ++i)
                verify(after.indexOf(before[i]) >= 0, "row object " + i + " kept");
            // ...and was told of the burst in fewer announcements than events.
            verify(page.model.revision - revision < 600, "announcements: " + (page.model.revision - revision));
            // The newest row paints the newest event.
            tryVerify(function() { var row = queueRow(page.table, 0); return row !== null; }, 5000);
            tryCompare(page.frame.timeText, "text", page.table.itemDateTime(0), 5000);
        }

        function test_noHistoryWhenItIsOff() {
            // The previous test's page may have asked a history just before
            // it closed: let that call land before counting.
            roundTrip();
            visorPeer.clearCalls();
            var page = pageFor(3);
            queueLoaded(page, 3);
            page.frame.updateFrame();
            roundTrip();
            roundTrip();
            compare(visorPeer.calls("exportPersonHistory(params)"), 0);
            verify(!page.frame.entryPlayer.visible, "video off on this visor");
        }

        function test_noVideoWithoutTheRight() {
            var page = pageFor(1, { "Events": 1, "SkudDevices": 1 });
            queueLoaded(page, 3);
            verify(!page.frame.entryPlayer.visible);
            verify(!page.frame.exitPlayer.visible);
        }

        function test_searchAndClock() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            page.table.search.text = "ivanov";
            compare(page.model.rowCount(), 1);
            mouseClick(child(page.table, "queueClearButton"));
            compare(page.table.search.text, "");
            compare(page.model.rowCount(), 3);
            var now = new Date();
            var shown = [];
            for (var back = 0; back <= 2000; back += 1000)
                shown.push(new Date(now.getTime() - back).toLocaleTimeString(Qt.locale(), Locale.ShortFormat));
            verify(shown.indexOf(page.clockTime.text) >= 0, page.clockTime.text);
            compare(page.clockDate.text, now.toLocaleDateString(Qt.locale(), Locale.ShortFormat));
        }

        function test_pageGrab() {
            var page = pageFor(1);
            queueLoaded(page, 3);
            tilesShown(page, 4);
            // The queue's first row carries the date header; the frame's name is shown.
            tryCompare(page.frame.nameText, "text", "Petrova Anna", 10000);
            tryVerify(function() { return !near(grabImage(page).pixel(page.width / 10, 200), "#F7F8FC"); }, 10000,
                      "the queue rows are painted");
            var image = grab(page, "page");
            compare(page.frame.nameText.text, "Petrova Anna");
            verify(!near(image.pixel(page.width / 10, 200), "#F7F8FC"), "the queue rows are painted");
        }

    }
}
