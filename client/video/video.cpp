/*
 * Picks a resolution class by ascending, inclusive width limits: 400 gives CIF, 401 VGA, and 0 or
 * 8001 Auto.
 */
#include "video.h"

namespace Video {

Dimention dimention(int width)
{
    if (width < 1 || width > 8000)
        return Auto;
    if (width <= 400)
        return CIF;
    if (width <= 850)
        return VGA;
    if (width <= 1300)
        return HD;
    if (width <= 2000)
        return FHD;
    if (width <= 4000)
        return D4K;
    return D8K;
}

} // namespace Video
