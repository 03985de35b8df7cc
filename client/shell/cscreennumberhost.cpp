/*
 * Swaps the displayed number through the virtual calls, hiding the old before showing the new.
 */
#include "cscreennumberhost.h"

CScreenNumberHost::~CScreenNumberHost() = default;

int CScreenNumberHost::switchScreenNumber(int shown, int screen)
{
    if (shown >= 0)
        hideScreenNumber(shown);
    showScreenNumber(screen);
    return screen;
}
