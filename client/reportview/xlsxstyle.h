#pragma once
#include <QString>

namespace XlsxKit {

// How a cell looks. The default value is the workbook's default style.
struct Style
{
    enum HAlign { HDefault, HLeft, HCenter, HRight };
    enum VAlign { VDefault, VTop, VCenter, VBottom };

    double fontSize = 0; // 0: the default size
    bool bold = false;
    HAlign hAlign = HDefault;
    VAlign vAlign = VDefault;
    bool wrap = false;
    QString fillColor; // hexadecimal (A)RGB without "#"; empty: no fill
    bool thinBorders = false; // thin on all four sides
    // Thin borders on some sides only (a combination of Side), when thinBorders is false.
    enum Side { LeftSide = 1, RightSide = 2, TopSide = 4, BottomSide = 8 };
    int thinSides = 0;
    QString borderColor; // hexadecimal (A)RGB without "#"

    bool operator==(const Style &other) const
    {
        return fontSize == other.fontSize && bold == other.bold && hAlign == other.hAlign
            && vAlign == other.vAlign && wrap == other.wrap && fillColor == other.fillColor
            && thinBorders == other.thinBorders && thinSides == other.thinSides
            && borderColor == other.borderColor;
    }
};

} // namespace XlsxKit
