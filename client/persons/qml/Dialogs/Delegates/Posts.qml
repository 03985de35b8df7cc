import QtQuick 2.12
import "../Common"

// A row of the "Posts" section.
SectionRow { sectionName: "Posts" }
