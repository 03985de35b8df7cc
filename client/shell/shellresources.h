#pragma once

// Registers the shell's compiled-in images (close cross, screen number icon).
// The library is static, so its resources are registered on first use rather
// than by a static initialiser the linker may drop. Safe to call repeatedly.
void initShellResources();
