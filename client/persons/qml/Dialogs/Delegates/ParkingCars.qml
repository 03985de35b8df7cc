import QtQuick 2.12
import "../Common"

// A row of the "ParkingCars" section.
SectionRow { sectionName: "ParkingCars" }
