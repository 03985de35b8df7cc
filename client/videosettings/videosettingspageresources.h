#pragma once

// Registers the video pages: the camera and video server device pages, the
// observers, the video server's channel, settings and recording schedule
// editors with their controls, the recording mode controls and the detector
// pop-ups (qml/videosettingspages.qrc) under their qrc:/Dialogs paths. The
// object provider calls it with its section pages, once before the first page
// opens.
void initVideoSettingsPageResources();
