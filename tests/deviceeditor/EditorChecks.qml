import QtQuick 2.12

// What the editor tests ask of a record editor and of the peer: the map a
// save sent, the keys of a map, a round trip, a kept screenshot.
QtObject {
    function recordFor(section, id) {
        return id === 0 ? provider.createItem(section, 1) : provider.getItem(section, id, 1);
    }

    function savedMap(t, editor, section, operation) {
        peer.clearCalls();
        t.verify(editor.save());
        t.tryVerify(function() { return peer.calls(operation) === 1; }, 5000);
        t.compare(peer.lastSection(operation), section);
        return peer.lastParams(operation);
    }

    function compareMap(t, map, expected) {
        for (var key in expected)
            t.compare(String(map[key]), String(expected[key]), key);
    }

    // The parameters of the one call of `operation` a click on `button` sent.
    // The click waits for a frame: a button just shown is placed in its row
    // only then, and a click before it lands where the row had put it before.
    function clickedCall(t, button, operation) {
        t.waitForRendering(button, 3000);
        peer.clearCalls();
        t.mouseClick(button);
        t.tryVerify(function() { return peer.calls(operation) === 1; }, 5000);
        return peer.lastParams(operation);
    }

    // Waits until the server has answered a call sent behind every call the
    // editor made so far: whatever it asked for has come back.
    function roundTrip(t) {
        var before = peer.roundTrips();
        peer.roundTrip();
        t.tryVerify(function() { return peer.roundTrips() > before; }, 5000, "a round trip to the server");
    }

    // Kept once everything the editor asked for has come back and is drawn.
    function grab(t, item, name) {
        roundTrip(t);
        t.waitForRendering(item, 3000);
        var done = false;
        item.grabToImage(function(result) { result.saveToFile(peer.outputPath(name)); done = true; });
        t.tryVerify(function() { return done; }, 3000);
    }
}
