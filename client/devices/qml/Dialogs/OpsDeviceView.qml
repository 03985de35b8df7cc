import QtQuick 2.12

// The alarm panels and their sections; the rows keep the expansion the
// operator left.
EditView {
    id: editView
    deviceTree: true
    sameNodeFirst: true
    expandRows: false
}
