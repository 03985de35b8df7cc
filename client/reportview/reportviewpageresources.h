#pragma once

// Registers the report pages: the report page with its period and
// characteristic editors and the guard post report page
// (qml/reportviewpages.qrc) under their qrc:/Dialogs and qrc:/Scripts paths.
// The object provider calls it with its section pages, once before the first
// page opens.
void initReportViewPageResources();
