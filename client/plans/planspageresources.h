#pragma once

// Registers the plan pages: the plan monitoring page, the plan editor with its
// drawing area, its row delegate and script (qml/planspages.qrc) under their
// qrc:/Dialogs and qrc:/Scripts paths. The object provider calls it with its
// section pages, once before the first page opens.
void initPlansPageResources();
