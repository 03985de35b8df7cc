#pragma once

class QLayout;

// Empties a layout: nested layouts are emptied the same way, widgets are
// hidden and deleted, spacers deleted.
void removeLayout(QLayout *layout);
