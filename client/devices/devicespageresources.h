#pragma once

// Registers the device pages: the access-control, alarm panel, parking and
// intercom device pages with their editors, delegates and scripts, the access
// channel editor with its door controls, the controllers, connectors and
// samples, the areas and the editor's common rows (qml/devicespages.qrc) under
// their qrc:/Dialogs and qrc:/Scripts paths. The object provider calls it with
// its section pages, once before the first page opens.
void initDevicesPageResources();
