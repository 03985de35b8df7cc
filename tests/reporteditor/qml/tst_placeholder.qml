import QtQuick 2.12
import QtTest 1.12
TestCase { name: "Placeholder"; function test_nothing() {} }
