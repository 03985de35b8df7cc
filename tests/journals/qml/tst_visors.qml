import QtQuick 2.12
import QtTest 1.12
import "qrc:/Scripts/Visors.js" as JVisors

// The event card's own type table, which differs from the queue row's.
TestCase {
    name: "VisorsScript"

    function test_types_data() {
        return [
            { tag: "1", type: 1, name: "Normal passage", icon: "EventNormal.svg", color: "#4DBA77", background: "#EBFFF3" },
            { tag: "11", type: 11, name: "Pass in block mode", icon: "EventBlocked.svg", color: "#BA704D", background: "#FAEEE8" },
            { tag: "31", type: 31, name: "Access permitted", icon: "EventNormal.svg", color: "#4DBA77", background: "#EBFFF3" },
            { tag: "32", type: 32, name: "Pass not completed", icon: "EventRegime.svg", color: "#BA704D", background: "#FAEEE8" },
            { tag: "25", type: 25, name: "Fire alarm", icon: "EventFire.svg", color: "#996633", background: "#FFDAD9" },
            { tag: "39", type: 39, name: "Sabotage canceling", icon: "EventSabotage.svg", color: "#BA704D", background: "#FAEEE8" },
            { tag: "40", type: 40, name: "Operator opening refused", icon: "EventUnknown.svg", color: "#A5ABBD", background: "#F7F8FC" },
            { tag: "41", type: 41, name: "Exit button opening refused", icon: "EventUnknown.svg", color: "#A5ABBD", background: "#F7F8FC" },
            { tag: "0", type: 0, name: "Unknow event", icon: "EventUnknown.svg", color: "#A5ABBD", background: "#F7F8FC" },
            { tag: "42", type: 42, name: "Unknow event", icon: "EventUnknown.svg", color: "#A5ABBD", background: "#F7F8FC" },
        ];
    }

    function test_types(data) {
        compare(JVisors.typeName(data.type), data.name);
        compare(JVisors.typeIcon(data.type), data.icon);
        compare(JVisors.typeColor(data.type), data.color);
        compare(JVisors.typeBackground(data.type), data.background);
    }
}
