import QtQuick 2.12
import "../Common"

// A picture filled with `color` through its own alpha.
Icon {
    source: ""
}
