#pragma once

// Registers the designer's compiled-in field area (Dialogs/ReportEditor/)
// and its template settings script (Scripts/ReportTemplate.js) with the
// resource system; called once before the first page opens.
void initReportEditorResources();
