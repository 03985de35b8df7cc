import QtQuick 2.12

// The card-encoding settings record of a server: the item icon and its name,
// as every record without a picture of its own.
Universal {
}
