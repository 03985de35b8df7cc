#pragma once

// Registers the identifier and pass pages: the card, fingerprint, face,
// password, car, BLE and QR identifiers with their pop-ups and input controls,
// the passes, pass templates and routes, the card queue
// (qml/cardservicepages.qrc) under their qrc:/Dialogs and qrc:/Scripts paths.
// The object provider calls it with its section pages, once before the first
// page opens.
void initCardServicePageResources();
