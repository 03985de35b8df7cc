import QtQuick 2.12
import QtTest 1.12

// The post editor over the real object provider and the peers.
Item {
    id: root
    width: 1000
    height: 1400

    Loader { id: loader; anchors.fill: parent }

    TestCase {
        name: "Posts"
        when: windowShown

        // Waits until server `server` has answered a call sent behind every
        // call the page made so far (and delivered what it pushed before).
        function roundTrip(server) {
            var before = peers.roundTrips();
            peers.roundTrip(server);
            tryVerify(function() { return peers.roundTrips() > before; }, 5000, "a round trip to server " + server);
        }

        function findChild(item, name) {
            if (!item)
                return null;
            if (item.objectName === name)
                return item;
            var children = item.children || [];
            for (var i = 0; i < children.length; ++i) {
                var found = findChild(children[i], name);
                if (found)
                    return found;
            }
            return null;
        }

        function open(id) {
            loader.source = "";
            loader.source = "qrc:/Dialogs/Items/Posts.qml";
            var record = id === 0 ? provider.createItem("Posts", 1) : provider.getItem("Posts", id, 1);
            loader.item.setObject(record);
            if (id !== 0)
                tryVerify(function() { return loader.item.nameInput.text.length > 0; }, 3000);
            peers.clearCalls();
            return loader.item;
        }

        function test_a_groupsByRightsAndFlag() {
            var editor = open(1);
            compare(findChild(editor, "code").text, "Code: 1");
            verify(editor.vornShown, "the post keeps time and attendance");
            verify(findChild(editor, "vornGroup").visible);
            verify(editor.ownAreasShown);
            verify(editor.accessesShown);
            compare(editor.accessesPanel.type, 2);
            compare(editor.vornGroups.affiliation.affiliationType, 2);
            editor = open(2);
            verify(!editor.vornShown, "no worktime group without the flag");
            verify(!findChild(editor, "vornGroup").visible);
            verify(editor.accessesShown);
            editor = open(0);
            verify(!editor.accessesShown && !editor.ownAreasShown && !editor.vornShown, "a new post has no groups");
            compare(findChild(editor, "namePlaceholder").text, "inter post name");
        }

        function test_b_emptyNameIsRefused() {
            var editor = open(1);
            editor.nameInput.text = "   ";
            mouseClick(editor.saveButton, 20, 10);
            compare(peers.messages(), ["2|Post`s save error...|Not all required fields are filled in"]);
            roundTrip(1);
            compare(peers.functions(1).filter(function(name) { return /^(insert|update|delete)Data/.test(name); }), []);
        }

        function test_c_saveOrder() {
            var editor = open(1);
            tryVerify(function() { return editor.vornGroups.affiliation.affiliationObject
                                          && editor.vornGroups.affiliation.affiliationObject.isLoaded(); }, 3000);
            tryVerify(function() { return editor.accessesPanel.affiliationObject.isLoaded(); }, 3000);
            peers.clearCalls();
            editor.nameInput.text = " Senior guard ";
            editor.accessesPanel.setAntipassback(editor.accessesPanel.antipassback === 2 ? 1 : 2);
            editor.vornGroups.affiliation.setMethod(2);
            mouseClick(editor.saveButton, 20, 10);
            tryVerify(function() { return peers.calls(1, "insertData(section, params)") === 2; }, 3000);
            var writes = peers.functions(1).filter(function(name) { return /^(insert|update|delete)Data/.test(name); });
            compare(writes, ["updateData(section, params)", "insertData(section, params)", "insertData(section, params)"]);
            compare(peers.allParams(1, "updateData(section, params)")[0], { ":name": "Senior guard", ":id": 1 });
            var inserts = peers.allParams(1, "insertData(section, params)");
            verify(inserts[0][":antipassback_member"] !== undefined, "the access rights first");
            compare(inserts[1][":method"], 2, "then the time and attendance settings");
            compare(inserts[1][":type"], 2);
            compare(inserts[1][":subject"], 1);
            compare(peers.refusedKeys(), []);
        }
    }
}
