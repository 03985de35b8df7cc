#pragma once

// Registers the journal pages: the events, intercom events and activity
// journals with their table, filters and scripts, the visor page with its
// parts and its settings editor (qml/journalspages.qrc) under their
// qrc:/Dialogs and qrc:/Scripts paths. The object provider calls it with its
// section pages, once before the first page opens.
void initJournalsPageResources();
