#include "videoenginetest.h"

#include "clipbarcode.h"

void TestPlayer::onVideoReceived(const unsigned char *frame, int width, int height, const QTime &, bool, int,
    bool, int)
{
    size = QSize(width, height);
    indices.append(ClipBarcode::read(frame, width, height, width));
}
