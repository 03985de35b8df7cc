#pragma once

// Registers the compiled-in pages of the generic sections (the section page,
// its record tree, item area, row delegates and menus, the selection and
// record dialog pages) with the resource system. The program and the tests
// that load these pages call it once, before the first page opens.
void initSectionPageResources();
