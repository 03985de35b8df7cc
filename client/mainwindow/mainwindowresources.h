#pragma once

// Registers the main window's compiled-in images (logo, window icon, flip and
// close icons, category and section icons). Safe to call repeatedly.
void initMainWindowResources();
