/*
 * Shrinks the opacity geometrically: 1, 0.9, 0.81; hence the threshold.
 */
#include "transientfade.h"

namespace TransientFade {

double next(double opacity)
{
    return opacity - opacity * 10 / 100;
}

bool isOver(double opacity)
{
    return opacity < hideBelow;
}

} // namespace TransientFade
