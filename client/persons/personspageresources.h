#pragma once

// Registers the persons pages: the persons page and the person editor with its
// panels, the districts, posts, the district and intercom affiliations, access
// rights, work and own areas, cars and parking accesses, the CSV import and
// the building master (qml/personspages.qrc) under their qrc:/Dialogs and
// qrc:/Scripts paths. The object provider calls it with its section pages,
// once before the first page opens.
void initPersonsPageResources();
