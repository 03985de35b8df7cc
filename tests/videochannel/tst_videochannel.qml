import QtQuick 2.12
import QtTest 1.2
import "qrc:/Dialogs/Common" as Common

// The channel page of the video server device view against the test peer.
Item {
    id: root
    width: 1200
    height: 1400

    // The device view's side of the page: its pop-up and full-screen panels
    // and the end of the waiting indication.
    Item {
        id: fakeEditView
        anchors.fill: parent
        property var loaded: []
        readonly property alias popup: __popup
        readonly property alias fullscreen: __fullscreen
        function loadComplite(section, id) {
            var list = loaded;
            list.push(section + " " + id);
            loaded = list;
        }
        function deleteComponents(item, name) {}
        function checkItems() { return true; }

        Item { id: __place; width: 760; height: 1400 }
        Common.Popup { id: __popup; objectName: "popup" }
        Item { id: __fullscreen; anchors.fill: parent; visible: false; z: 11 }
    }

    // The profile list's arrival.
    SignalSpy { id: profilesSpy; signalName: "updated" }

    TestCase {
        id: test
        name: "VideoChannel"
        when: windowShown

        property var page: null
        readonly property string update: "updateData(section, params)"
        readonly property string imaging: "changeVideoChannelImaginSettings(params)"

        function initTestCase() {
            channelPeer.useEditView(fakeEditView);
        }

        function open(id) {
            var component = Qt.createComponent("qrc:/Dialogs/Items/VideoServerChannels.qml");
            compare(component.status, Component.Ready, component.errorString());
            channelPeer.clearCalls();
            page = component.createObject(__place, { "width": 760, "height": 1400 });
            verify(page);
            page.setObject(channelPeer.channelRecord(id));
            return page;
        }

        // Waits until the page has shown the record it was given.
        function openLoaded(id) {
            open(id);
            tryVerify(function() {
                return fakeEditView.loaded.indexOf("VideoServerChannels " + id) >= 0;
            }, 5000);
            return page;
        }

        function openWithProfiles(id, count) {
            open(id);
            tryVerify(function() { return page.profilesSettings.length === count; }, 5000);
            return page;
        }

        function cleanup() {
            __popup.visible = false;
            if (page) {
                page.player.nStop();
                page.destroy();
            }
            page = null;
            tryVerify(function() { return __place.children.length === 0; }, 10000, "the page gone");
        }

        // Waits until the item stands still on the screen, drawn where the
        // page's layout put it: a press lands where it is meant to.
        function settled(item) {
            var last = null;
            tryVerify(function() {
                var at = item.mapToItem(root, 0, 0);
                var still = last !== null && at.x === last.x && at.y === last.y;
                last = at;
                return still && item.visible && item.width > 0;
            }, 10000, "laid out");
            waitForRendering(root);
        }

        function find(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children;
            for (var i = 0; i < children.length; ++i) {
                var found = find(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        // The content a popup opener created last (the ones before go later).
        function newest(container) {
            return container.children[container.children.length - 1];
        }

        function lastUpdateOf(section) {
            var sections = channelPeer.sections(update);
            var params = channelPeer.allParams(update);
            for (var i = sections.length - 1; i >= 0; --i) {
                if (sections[i] === section)
                    return params[i];
            }
            return null;
        }

        function test_loadFillsTheEditors() {
            openWithProfiles(5, 2);
            compare(page.objectId, 5);
            compare(page.nameField.value, "Gate");
            compare(page.activeCheck.value, true);
            compare(page.writeMode.value, 5);
            compare(page.scheduleField.value, 3);
            compare(page.scheduleField.view, "Work week");
            verify(page.scheduleField.visible);
            compare(page.player.channel, 5);
            compare(page.player.server, 1);
            compare(page.player.mute, true);
            compare(fakeEditView.loaded[fakeEditView.loaded.length - 1], "VideoServerChannels 5");
            // The profile list was asked for by channel.
            compare(peerCalls.lastSection("selectData(section, params)").length > 0, true);
            verify(page.detectors.visible);
        }

        function test_loadingSendsImagingOnlyForChangedSliders_data() {
            return [ { tag: "all at 50", id: 5, calls: 0 }, { tag: "brightness 70", id: 6, calls: 1 } ];
        }

        function test_loadingSendsImagingOnlyForChangedSliders(data) {
            openLoaded(data.id);
            if (data.calls === 1) {
                tryVerify(function() { return peerCalls.calls(imaging) === 1; }, 5000);
                var sent = peerCalls.lastParams(imaging)[0];
                compare(sent.id, 6);
                compare(sent.brightness, 70);
                compare(sent.contrast, 50);
                compare(sent.sharpness, 50);
            }
            // A change made after the load is sent behind whatever the load
            // sent: once it arrived, nothing of the load is still on its way.
            page.sliders[3].setValue(60);
            tryVerify(function() {
                var last = peerCalls.lastParams(imaging);
                return last.length > 0 && last[0].sharpness === 60;
            }, 5000);
            compare(peerCalls.calls(imaging), data.calls + 1);
        }

        function test_resetAtFiftySendsNothing() {
            openLoaded(5);
            channelPeer.clearCalls();
            mouseClick(find(page, "resetImaging"));
            // The change after it arrives behind anything the reset sent.
            page.sliders[2].setValue(80);
            tryVerify(function() {
                var last = peerCalls.lastParams(imaging);
                return last.length > 0 && last[0].saturation === 80;
            }, 5000);
            compare(peerCalls.calls(imaging), 1);
        }

        function test_twoSecondDragSendsAboutFour() {
            // The loaded page laid out: a press before its column has placed
            // the sliders lands elsewhere and the drag moves nothing.
            openWithProfiles(5, 2);
            var slider = page.sliders[1];
            var track = slider.track;
            settled(track);
            channelPeer.clearCalls();
            var sent = 0;
            var count = function() { ++sent; };
            slider.changed.connect(count);
            var x = track.width / 2;
            var started = Date.now();
            // A press the slider did not take (the window not yet taking
            // input) changes nothing: it is let go and made again.
            var area = track.children[track.children.length - 1];
            tryVerify(function() {
                mousePress(track, x, 3);
                if (area.pressed)
                    return true;
                mouseRelease(track, x, 3);
                return false;
            }, 10000, "the press landed on the slider");
            // 40 steps of 50 ms, each a little further right: about 2 s, one
            // call each half second (a loaded machine stretches the drag).
            for (var i = 0; i < 40; ++i) {
                x += 3;
                mouseMove(track, x, 3);
                // The drag's length in time is what the test is about.
                wait(50);
            }
            verify(area.pressed, "the slider held the press through the drag");
            mouseRelease(track, x, 3);
            var ticks = (Date.now() - started) / 500;
            var during = sent;
            slider.changed.disconnect(count);
            verify(during >= 3 && during <= Math.ceil(ticks) + 1,
                   "calls during the drag of " + ticks * 500 + " ms: " + during);
            tryVerify(function() { return peerCalls.calls(imaging) >= during; }, 10000, "the drag's calls arrived");
            // The position it was let go at follows with the next tick.
            verify(slider.current > 60);
            tryVerify(function() {
                var last = peerCalls.lastParams(imaging);
                return last.length > 0 && last[0].contrast === slider.current;
            }, 5000);
        }

        function test_saveWritesTheChannelAndChangedProfiles() {
            openWithProfiles(5, 2);
            channelPeer.clearCalls();
            var row = find(page.profilesArea, "profile1");
            verify(row);
            var fps = find(row, "profileFramerate");
            fps.text = "30";
            fps.edited();
            page.save();
            tryVerify(function() { return channelPeer.sections(update).length === 2; }, 3000);
            compare(channelPeer.sections(update), ["VideoServerChannels", "VideoServerProfiles"]);
            var channel = lastUpdateOf("VideoServerChannels");
            compare(channel[":id"], 5);
            compare(channel[":name"], "Gate");
            compare(channel[":write_mode"], 5);
            compare(channel[":schedule"], 3);
            compare(channel[":brightness"], 50);
            // The stored motion settings come back with their own members.
            var motion = JSON.parse(channel[":motion_detector"]);
            compare(motion.sensitivity, 4);
            compare(motion.mask, [true, true]);
            compare(channel[":line_detector"], "{}");
            var profile = lastUpdateOf("VideoServerProfiles");
            compare(profile[":id"], 52);
            compare(profile[":videocodec_framerate"], 30);
            // Its resolution was not among the abilities: the first one is taken.
            compare(profile[":resolution"], "640x360");
            compare(channelPeer.refusedKeys(), []);
        }

        function test_soundOffMarksEveryProfile() {
            openWithProfiles(5, 2);
            verify(page.soundGroup.visible);
            compare(page.soundCodecs.options, ["AAC", "G711"]);
            compare(page.soundCodecs.currentText, "G711");
            compare(page.soundBitrates.options, ["32", "64"]);
            // The first profile is read from an "Isapi" module: its bitrate counts as 0.
            compare(page.objectSoundBitrate, 0);
            compare(page.soundBitrates.currentIndex, -1);
            channelPeer.clearCalls();
            // Once the page has laid the shown group out.
            settled(page.soundSwitch);
            mouseClick(page.soundSwitch);
            tryCompare(page, "objectEnableAudio", false);
            page.save();
            tryVerify(function() { return channelPeer.sections(update).length === 3; }, 3000);
            var params = channelPeer.allParams(update);
            compare(params[1][":enable_audio"], false);
            compare(params[2][":enable_audio"], false);
            compare([params[1][":id"], params[2][":id"]], [51, 52]);
        }

        function test_writeModeShowsTheSchedule() {
            open(7);
            compare(page.writeMode.value, 0);
            verify(!page.scheduleField.visible);
            var modes = page.writeMode;
            // Each click's choice is checked before the next click, which waits
            // until the page has laid itself out again (the schedule field
            // comes and goes).
            function choose(eighth) {
                settled(modes);
                mouseClick(modes, modes.width * eighth / 8, modes.height / 2);
            }
            choose(5);
            compare(modes.value, 5);
            verify(page.scheduleField.visible);
            choose(7);
            compare(modes.value, 0);
            verify(!page.scheduleField.visible);
            choose(1);
            compare(page.objectWriteMode, 1);
            choose(7);
            channelPeer.clearCalls();
            page.save();
            tryVerify(function() { return lastUpdateOf("VideoServerChannels") !== null; }, 3000);
            compare(lastUpdateOf("VideoServerChannels")[":write_mode"], 0);
        }

        function test_onvifHidesDetectors() {
            open(6);
            compare(page.objectModule, "Onvif");
            verify(!page.detectors.visible);
        }

        function test_blankNameSavesNothing() {
            open(5);
            channelPeer.clearCalls();
            page.nameField.setValue("   ");
            page.save();
            // A save with its name goes behind anything the blank one sent.
            page.nameField.setValue("Gate");
            page.save();
            tryVerify(function() { return channelPeer.sections(update).length > 0; }, 5000);
            compare(channelPeer.sections(update)[0], "VideoServerChannels");
            compare(channelPeer.allParams(update)[0][":name"], "Gate");
        }

        function test_invalidDetectorTextIsKeptUnlessApplied() {
            open(7);
            compare(page.objectModule, "Hikvision-X");
            verify(page.detectors.visible);
            compare(JSON.stringify(page.objectMotionDetector), "{}");
            channelPeer.clearCalls();
            page.save();
            tryVerify(function() { return lastUpdateOf("VideoServerChannels") !== null; }, 3000);
            var channel = lastUpdateOf("VideoServerChannels");
            compare(channel[":motion_detector"], "{broken");
            compare(channel[":tamper_detector"], "{}");
            // The popup opens with the defaults; once applied its object is written.
            var popup = page.editMoveDetector(800, 100);
            verify(popup);
            compare(popup.mesh.rowCount, 10);
            compare(popup.mesh.mask, []);
            popup.applied();
            channelPeer.clearCalls();
            page.save();
            tryVerify(function() { return lastUpdateOf("VideoServerChannels") !== null; }, 3000);
            var written = JSON.parse(lastUpdateOf("VideoServerChannels")[":motion_detector"]);
            compare(written.mask, []);
            compare(Object.keys(written.schedule).length, 7);
        }

        function test_nonObjectDetectorTextIsKept() {
            open(6);
            compare(JSON.stringify(page.objectTamperDetector), "{}");
            channelPeer.clearCalls();
            page.save();
            tryVerify(function() { return lastUpdateOf("VideoServerChannels") !== null; }, 3000);
            var channel = lastUpdateOf("VideoServerChannels");
            compare(channel[":tamper_detector"], "[1, 2]");
            compare(channel[":line_detector"], "not json");
            compare(channel[":motion_detector"], "{}");
        }

        function test_invalidAbilitiesLeaveNoResolutions() {
            openWithProfiles(7, 1);
            var row = find(page.profilesArea, "profile0");
            compare(find(row, "profileResolution").options, []);
            compare(page.profilesSettings[0].resolution, "1920x1080");
            // No sound abilities: no sound group.
            verify(!page.soundGroup.visible);
        }

        function test_channelWithoutProfiles() {
            open(6);
            profilesSpy.target = page.objectProfiles;
            verify(profilesSpy.valid);
            tryVerify(function() { return profilesSpy.count > 0; }, 5000);
            compare(page.profilesSettings.length, 0);
            compare(page.profilesArea.height, 10);
            page.save();
            tryVerify(function() { return channelPeer.sections(update).length === 1; }, 5000);
        }

        function test_detectorRowsOpenTheirPopups() {
            open(5);
            var motion = page.openDetectorRow(0, find(page, "detectorOptions0"));
            verify(motion);
            compare(motion.objectName, "popupComponent");
            compare(motion.width, 500);
            compare(__popup.appearanceValue, 700);
            verify(__popup.visible);
            compare(page.popupPlayer, motion.player);
            compare(motion.player.channel, 5);
            // The stored mask: its first two cells are on.
            compare(motion.mesh.mask, [true, true]);
            motion.mesh.clear();
            motion.applied();
            compare(page.objectMotionDetector.mask.length, 160);
            compare(page.objectMotionDetector.sensitivity, 4);
            // A stored line object of nothing puts both ends at the corner.
            var line = page.editLineDetector(800, 200);
            compare(line.frontier.startX, 0);
            compare(line.frontier.finishY, 0);
            var tamper = page.openDetectorRow(11, find(page, "detectorOptions11"));
            compare(tamper.height, 675);
            compare(__popup.appearanceValue, 675);
            // Rows without settings open nothing; a switched-off row neither.
            compare(page.openDetectorRow(1, find(page, "detectorOptions1")), null);
            var switchOff = find(page, "detectorSwitch0");
            switchOff.setValue(false);
            __popup.visible = false;
            find(page, "detectorOptions0").clicked();
            verify(!__popup.visible);
        }

        function test_pageIsDrawn() {
            openWithProfiles(5, 2);
            waitForRendering(root);
            var shot = grabImage(root);
            shot.save(channelPeer.outputDir() + "/channel-page.png");
            // The motion popup as its row's button at (560, 60) opens it.
            var motion = page.editMoveDetector(560, 60);
            tryVerify(function() {
                var at = motion.mapToItem(root, 0, 0);
                return at.x === 60 && at.y === 50;
            }, 5000, "the popup at its button's place");
            // Its first mesh cell is on: green over the picture's backdrop,
            // once the popup has been drawn.
            var cell = motion.mesh.mapToItem(root, 10, 10);
            var popupShot = null;
            tryVerify(function() {
                popupShot = grabImage(root);
                return popupShot.green(cell.x, cell.y) > popupShot.red(cell.x, cell.y) + 30;
            }, 10000, "the first mesh cell drawn on");
            popupShot.save(channelPeer.outputDir() + "/channel-motion-popup.png");
        }

        function test_playerPanels() {
            open(5);
            // Full screen moves the player into the edit view's panel and back.
            page.player.position = 1;
            compare(page.player.parent, __fullscreen);
            verify(__fullscreen.visible);
            compare(page.player.width, fakeEditView.width);
            page.player.position = 0;
            compare(page.player.parent, find(page, "playerPlace"));
            verify(!__fullscreen.visible);
            // The calendar opens at the player's day; a chosen day resumes it there.
            page.player.calendarClicked();
            verify(__popup.visible);
            compare(__popup.container.width, 242);
            var calendar = newest(__popup.container);
            verify(calendar);
            calendar.selectedDate = new Date(2026, 11, 20);
            calendar.selected();
            compare(Qt.formatDate(page.player.day, "yyyy-MM-dd"), "2026-12-20");
            __popup.visible = false;
            // The resolutions: "Auto" and the stream's own; a choice is handed to the player.
            page.player.dimentionsClicked();
            var list = newest(__popup.container);
            verify(list);
            compare(list.choices[0].text, "Auto");
            compare(list.choices.length, 1 + page.player.dimentions().length);
            compare(__popup.container.width, 70);
            list.picked(0);
        }

        function test_exportOnlyForAnActiveChannel_data() {
            return [ { tag: "active", id: 5, opens: 1 }, { tag: "inactive", id: 6, opens: 0 } ];
        }

        function test_exportOnlyForAnActiveChannel(data) {
            open(data.id);
            provider.takeDialogs();
            mouseClick(page.exportButton);
            var dialogs = provider.takeDialogs();
            compare(dialogs.length, data.opens);
            if (data.opens === 1) {
                compare(dialogs[0].dialog, "Items/VideoExporter.qml");
                compare(dialogs[0].title, "Video archive export");
                compare(dialogs[0].server, 1);
                compare(dialogs[0].width, 365);
                compare(dialogs[0].params.channel, 5);
                compare(dialogs[0].params.channelName, "Gate");
                // The export page opened with these params exports from the peer.
                var exporter = channelPeer.openExporter(dialogs[0].params);
                verify(exporter);
                var now = new Date();
                find(exporter, "start").setValue(new Date(now.getTime() - 60000));
                find(exporter, "end").setValue(new Date(now.getTime() - 50000));
                channelPeer.clearCalls();
                find(exporter, "exportButton").clicked();
                tryVerify(function() { return peerCalls.calls("playVideo") > 0; }, 15000);
                tryVerify(function() { return channelPeer.exportedFiles() === 1; }, 30000);
                exporter.destroy();
            }
        }
    }
}
