#pragma once

// Registers the tree's compiled-in images (row icons, loader, expand and
// collapse marks, the stock person picture). Safe to call repeatedly.
void initTreeResources();
