import QtQuick 2.12

// Stands in for every page the openers open: it records which of the page
// context properties existed when it was built, and their values.
Rectangle {
    color: "#455a64"
    property var received: ({})

    function probe(read) {
        try {
            return { present: true, value: read() }
        } catch (error) {
            return { present: false }
        }
    }

    Component.onCompleted: {
        var readers = {
            "provider": function() { return provider },
            "settings": function() { return settings },
            "screen": function() { return screen },
            "model": function() { return model },
            "section": function() { return section },
            "fillWidth": function() { return fillWidth },
            "filter": function() { return filter },
            "personsModel": function() { return personsModel },
            "object": function() { return object },
            "scaner": function() { return scaner },
            "dialog": function() { return dialog }
        }
        var seen = {}
        for (var name in readers) {
            var result = probe(readers[name])
            if (result.present)
                seen[name] = result.value
        }
        received = seen
    }
}
