#pragma once

// Registers the server pages of the object provider: the server settings
// dialog with its profile, user, settings and recording tabs, and the server
// automation editors (notification agents, senders and rules, scripts, tasks,
// exchange agents) with their delegates and scripts (qml/providerpages.qrc)
// under their qrc:/Dialogs and qrc:/Scripts paths. The object provider calls
// it with its section pages, once before the first page opens.
void initProviderPageResources();
