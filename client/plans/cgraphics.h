#pragma once
#include <QMetaType>

// The kinds of plan items, the shapes of their edit frames and their grab
// handles. The kind numbers are the layers' z values and the numbers stored
// in the item data under "type".
namespace CGraphics {

enum ItemType {
    BACKGROUND = 1,
    AREA = 2,
    WALL = 3,
    DOOR = 4,
    WINDOW = 5,
    LABEL = 6,
    CAMERA = 7,
    AREA_INDICATOR = 8,
    VIDEO_PLAYER = 9,
    DOOR_INDICATOR = 10,
};

enum FrameType {
    LINE = 0,
    RECTANGLE = 1,
};

enum PointType {
    TOP_LEFT = 0,
    BOTTOM_LEFT = 1,
    TOP_RIGHT = 2,
    BOTTOM_RIGHT = 3,
    LINE_START = 4,
    LINE_END = 5,
};

} // namespace CGraphics

Q_DECLARE_METATYPE(CGraphics::ItemType)
