#pragma once

// Registers the video export page (qml/videopages.qrc) under their
// qrc:/Dialogs and qrc:/Scripts paths. The object provider calls it with its
// section pages, once before the first page opens.
void initVideoPageResources();
