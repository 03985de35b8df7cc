import QtQuick 2.12
import QtTest 1.12

Item {
    id: root
    width: 800
    height: 700

    // The JSON text of maps with their keys in order, to compare what was sent.
    function json(value) {
        return JSON.stringify(value, function(key, v) {
            if (v && typeof v === "object" && !Array.isArray(v)) {
                var ordered = {};
                Object.keys(v).sort().forEach(function(k) { ordered[k] = v[k]; });
                return ordered;
            }
            return v;
        });
    }

    // The number the camera's picture shows in a grab of the preview (the
    // picture fills it: grey, 16 bars across the middle, black for a 1);
    // -1 for a grab without that picture.
    function cameraPicture(page) {
        previewCase.waitForRendering(page);
        var image = previewCase.grabImage(page);
        var at = page.player.mapToItem(page, 0, 0);
        var width = page.player.width, height = page.player.height;
        function grey(x, y) { var c = image.pixel(at.x + x, at.y + y); return (c.r + c.g + c.b) / 3 * 255; }
        if (Math.abs(grey(width / 2, height / 8) - 128) > 24)
            return -1;
        var number = 0;
        for (var bit = 0; bit < 16; ++bit) {
            var g = grey(Math.floor((bit + 0.5) * width / 16), height / 2);
            if (g > 64 && g < 192)
                return -1;
            number = number * 2 + (g < 128 ? 1 : 0);
        }
        return number;
    }

    // A page on a record of the peer's server, gone after the test function.
    // A call of the test's own behind every call made so far: once it is
    // answered, the peer has seen them all and the page has had their answers.
    function roundTrip(test) {
        var before = peerCalls.roundTrips();
        peerCalls.roundTrip();
        test.tryVerify(function() { return peerCalls.roundTrips() > before; }, 10000, "a round trip to the peer");
    }

    // The item's picture once three grabs in a row are the same.
    function settledGrab(test, item) {
        var last = null;
        var same = 0;
        test.tryVerify(function() {
            var shot = test.grabImage(item);
            same = last !== null && shot.equals(last) ? same + 1 : 0;
            last = shot;
            return same >= 2;
        }, 10000, "the picture settled");
        return last;
    }

    function load(test, url, section, id) {
        var component = Qt.createComponent(url);
        test.verify(component.status === Component.Ready, component.errorString());
        var page = test.createTemporaryObject(component, root);
        test.verify(page !== null);
        var record = pages.record(section, id);
        page.setObject(record);
        return page;
    }

    TestCase {
        name: "ArchiveSettings"
        when: windowShown

        function loaded() {
            pages.takeLoaded();
            var page = load(this, "qrc:/Dialogs/Items/VideoServerSettings.qml", "VideoServerSettings", 1);
            tryCompare(page, "objectFileSize", 1024, 5000);
            tryVerify(function() { return Object.keys(page.diskItems).length === 3; }, 5000);
            return page;
        }

        function test_readAndDepthRules() {
            var page = loaded();
            // Every read of the record reports it.
            verify(pages.takeLoaded().indexOf("VideoServerSettings 1") >= 0);
            compare([page.objectBufferSize, page.objectPreWriteLimit, page.objectPostWriteLimit], [64, 3, 7]);
            compare(page.objectDaysLimit, 0);
            compare(page.depthSwitch.value, 1, "\"False\"");
            verify(!page.daysField.visible);
            // Switched on: 30 days.
            page.depthSwitch.setValue(2);
            page.depthSwitch.changed();
            verify(page.daysField.visible);
            compare(page.daysField.value, 30);
            compare(page.objectDaysLimit, 30);
            // Typed beyond the bounds.
            page.daysField.setValue(400);
            page.daysField.changed();
            compare(page.daysField.value, 356);
            page.daysField.setValue(0);
            page.daysField.changed();
            compare(page.daysField.value, 1);
            page.daysField.setValue(45);
            page.daysField.changed();
            pages.clearCalls();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 1; }, 3000);
            compare(peerCalls.lastParams("updateData(section, params)")[0][":days_limit"], 45);
            // Switched off again, the record goes back to no limit.
            page.depthSwitch.setValue(1);
            page.depthSwitch.changed();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 2; }, 3000);
            compare(peerCalls.lastParams("updateData(section, params)")[0][":days_limit"], 0);
        }

        function test_saveSendsTheSettingsAndTheChangedDisks() {
            var page = loaded();
            pages.clearCalls();
            page.depthSwitch.setValue(2);
            page.depthSwitch.changed();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 1; }, 3000);
            compare(peerCalls.lastSection("updateData(section, params)"), "VideoServerSettings");
            compare(json(peerCalls.lastParams("updateData(section, params)")), json([{ ":file_size": 1024, ":buffer_size": 64, ":prewrite_limit": 3, ":postwrite_limit": 7,
                       ":days_limit": 30, ":id": 1 }]));
            // Switched off again: 0.
            page.depthSwitch.setValue(1);
            page.depthSwitch.changed();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 2; }, 3000);
            compare(peerCalls.lastParams("updateData(section, params)")[0][":days_limit"], 0);

            // Two disks changed: one call with two maps.
            pages.clearCalls();
            page.diskItems["/mnt/archive1"].write = false;
            page.diskItems["/mnt/archive2"].enable = true;
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 2; }, 3000);
            compare(peerCalls.lastSection("updateData(section, params)"), "VideoServerDisks");
            compare(json(peerCalls.lastParams("updateData(section, params)")), json([{ ":name": "/mnt/archive1", ":enable": true, ":write": false },
                     { ":name": "/mnt/archive2", ":enable": true, ":write": false }]));
        }

        function test_tilesAndFormat() {
            var page = loaded();
            compare(page.diskArea.height, 450);
            var third = page.diskItems["/dev/sdc"];
            compare([third.x, third.y, third.index], [0, 220, 2]);
            compare(third.height, 210);
            compare(third.width, page.diskArea.width / 2 - 5);
            var first = page.diskItems["/mnt/archive1"];
            compare(first.name, "Archive 1");
            compare(first.speed, "12.35 Mb/s");
            compare(first.errorsCount, "0", "a count of errors, a whole number");
            compare(first.freeText.text, "12.34Gb from 100.00Gb");
            compare(first.chart.to, 12.35);
            // A disk that needs formatting springs back and offers the button.
            third.enable = true;
            compare(third.enable, false);
            verify(third.formatButton.visible && !third.details.visible);
            // Recording on a disconnected disk springs back and marks nothing.
            var second = page.diskItems["/mnt/archive2"];
            second.changed = false;
            second.write = true;
            compare(second.write, false);
            compare(second.changed, false);
            pages.clearCalls();
            third.formatRequested();
            tryVerify(function() { return peerCalls.calls("formatDisk(params)") === 1; }, 3000);
            compare(json(peerCalls.lastParams("formatDisk(params)")), json([{ "disk": "/dev/sdc" }]));
            // A disk without a total size shows no used share.
            compare(third.freeBar.used, 0);
            root.settledGrab(this, page).save(pages.outputDir() + "/disk-tiles.png");
            // The first tile's free bar: 87.66 % used, in the warning colour.
            verify(Qt.colorEqual(first.freeBar.barColor, "#EE7E4E"));
        }
    }

    TestCase {
        name: "DevicePages"
        when: windowShown

        function test_videoDevice() {
            pages.takeLoaded();
            var page = load(this, "qrc:/Dialogs/Items/VideoDevices.qml", "VideoDevices", 5);
            tryCompare(page, "objectName", "Recorder", 5000);
            compare(pages.takeLoaded(), ["VideoDevices 5"]);
            // Only the first update, before the record's data came, switches it on.
            compare(page.objectEnable, false);
            compare(page.moduleBox.value, 2);
            compare(page.moduleBox.view, "Dahua");
            compare(page.hostField.value, "192.0.2.10");
            pages.clearCalls();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 1; }, 3000);
            compare(json(peerCalls.lastParams("updateData(section, params)")), json([{ ":name": "Recorder", ":enable": false, ":module": "Dahua", ":point": "192.0.2.10",
                       ":rate": "37777", ":login": "admin", ":password": "secret", ":id": 5 }]));
            // The section keeps "host" and "port": it refuses the keys the page writes.
            tryVerify(function() { return pages.refusedKeys().indexOf("VideoDevices: :point") >= 0; }, 3000);
            verify(pages.refusedKeys().indexOf("VideoDevices: :rate") >= 0);

            var odd = load(this, "qrc:/Dialogs/Items/VideoDevices.qml", "VideoDevices", 6);
            tryCompare(odd, "objectName", "Odd recorder", 5000);
            compare(odd.moduleBox.value, 0);
            compare(odd.moduleBox.view, "");

            // Not filled in: a message and nothing written.
            pages.setFilled(false);
            pages.clearCalls();
            var shown = peerCalls.messageCount();
            verify(!page.save());
            pages.setFilled(true);
            compare(peerCalls.messageCount(), shown + 1);
            compare(json(peerCalls.lastMessage()), json({ "title": "Video device`s save error...",
                                                         "text": "Not all required fields are filled in" }));
            root.roundTrip(this);
            compare(peerCalls.calls("updateData(section, params)"), 0);
        }

        function test_serverDevice() {
            pages.takeLoaded();
            var page = load(this, "qrc:/Dialogs/Items/VideoServerDevices.qml", "VideoServerDevices", 8);
            // The first update keeps the defaults; the stored values follow.
            compare(page.nameField.value, "New device");
            compare(page.objectModule, "Onvif");
            compare(page.objectPort, 80);
            tryCompare(page, "objectName", "Gate camera", 5000);
            compare(page.moduleBox.value, 2);
            compare(page.portField.value, "8080");
            compare(page.serialText.value, "ABCDEFGHIJKLMNOPQRST...");
            compare(page.firmwareText.value, "V5.7.3  2024-01-02 release");
            compare(page.stateText.text, "Device is online");
            pages.clearCalls();
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 1; }, 3000);
            compare(json(peerCalls.lastParams("updateData(section, params)")), json([{ ":name": "Gate camera", ":enable": true, ":module": "Isapi", ":host": "192.0.2.20",
                       ":port": 8080, ":user": "operator", ":password": "pw", ":rtsp_port": 8554, ":id": 8 }]));
            tryCompare(pages.storedRow("VideoServerDevices", 8), "rtsp_port", 8554);
        }

        function test_newServerDevice() {
            var page = load(this, "qrc:/Dialogs/Items/VideoServerDevices.qml", "VideoServerDevices", 0);
            compare(page.nameField.value, "New device");
            compare(page.moduleBox.view, "Onvif");
            compare(page.portField.value, "80");
            compare(page.activeCheck.value, true);
            verify(!page.deleteButton.visible);
            pages.clearCalls();
            var shown = peerCalls.messageCount();
            page.nameField.setValue("  ");
            verify(!page.save());
            root.roundTrip(this);
            compare(peerCalls.calls("insertData(section, params)"), 0);
            compare(peerCalls.messageCount(), shown, "no message");
            page.nameField.setValue("Porch camera");
            page.save();
            tryVerify(function() { return peerCalls.calls("insertData(section, params)") === 1; }, 3000);
            var sent = peerCalls.lastParams("insertData(section, params)")[0];
            compare([sent[":name"], sent[":module"], sent[":port"], sent[":rtsp_port"]], ["Porch camera", "Onvif", 80, 0]);
        }
    }

    TestCase {
        id: previewCase
        name: "ChannelPreview"
        when: windowShown

        function test_previewPlaysTheStream() {
            pages.answerVideo(pages.cameraUrl());
            pages.takeLoaded();
            pages.clearCalls();
            var page = load(this, "qrc:/Dialogs/Items/VideoChannels.qml", "VideoChannels", 21);
            tryCompare(page, "objectName", "Yard", 5000);
            compare(pages.takeLoaded(), ["VideoChannels 21"]);
            compare(page.deviceField.value, "Recorder");
            tryVerify(function() { return peerCalls.calls("getVideo(params)") === 1; }, 3000);
            compare(json(peerCalls.lastParams("getVideo(params)")), json([{ "channel": 21, "stream": 0, "start": "", "end": "" }]));
            tryVerify(function() { return page.player.source() === pages.cameraUrl(); }, 3000);
            compare(page.player.state(), 1);
            var first = -1;
            tryVerify(function() {
                first = root.cameraPicture(page);
                return first > 0;
            }, 5000, "the camera's picture shows");
            grabImage(page).save(pages.outputDir() + "/mjpeg-preview.png");
            tryVerify(function() { return root.cameraPicture(page) > first; }, 5000, "the stream moves on");

            // The main stream: the frame doubles and stream 1 is asked for.
            page.streamSwitch.setValue(2);
            compare([page.previewFrame.width, page.previewFrame.height], [640, 480]);
            tryVerify(function() { return peerCalls.calls("getVideo(params)") === 2; }, 3000);
            compare(peerCalls.lastParams("getVideo(params)")[0]["stream"], 1);
        }

        function test_answerThatIsNoUrl() {
            pages.answerVideo("no such channel");
            pages.clearCalls();
            var page = load(this, "qrc:/Dialogs/Items/VideoChannels.qml", "VideoChannels", 21);
            tryVerify(function() { return peerCalls.calls("getVideo(params)") === 1; }, 3000);
            // The answer has come back to the page.
            root.roundTrip(this);
            compare(page.player.source(), "");
            compare(page.player.state(), 0);
            pages.answerVideo(pages.cameraUrl());
        }

        function test_saveWritesTheChannel() {
            var page = load(this, "qrc:/Dialogs/Items/VideoChannels.qml", "VideoChannels", 21);
            tryCompare(page, "objectName", "Yard", 5000);
            pages.clearCalls();
            page.nameField.setValue("  Back yard ");
            page.save();
            tryVerify(function() { return peerCalls.calls("updateData(section, params)") === 1; }, 3000);
            compare(json(peerCalls.lastParams("updateData(section, params)")), json([{ ":name": "Back yard", ":enable": true, ":id": 21 }]));
        }
    }
}
