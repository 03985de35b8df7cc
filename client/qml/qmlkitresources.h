#pragma once

// Registers the QML control kit (scripts, common parts, controls, the generic
// section page) and the icon set under qrc:/Scripts, qrc:/Dialogs and qrc:/Images/Icons, together
// with the shell's images the kit shares. The library is static, so this is
// called once at start-up rather than left to a static initialiser the linker
// may drop. Safe to call repeatedly.
void initQmlKitResources();
