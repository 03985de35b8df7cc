#pragma once

// What one draw of a video view needs: the frame's size and its bytes (the
// view's own copy, not owned here).
struct CTextureState
{
    int width = 0;
    int height = 0;
    const unsigned char *data = nullptr;
};
