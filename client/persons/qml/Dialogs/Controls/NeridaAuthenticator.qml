import QtQuick 2.12

// A cell of the recognition integration panel: a QR code or a car record of
// the person, with the states of the person's own identifier cells.
Authenticator {
    id: neridaCell
}
