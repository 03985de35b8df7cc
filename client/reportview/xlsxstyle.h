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
    bool thinBorders = false;
    QString borderColor; // hexadecimal (A)RGB without "#"

    bool operator==(const Style &other) const
    {
        return fontSize == other.fontSize && bold == other.bold && hAlign == other.hAlign
            && vAlign == other.vAlign && wrap == other.wrap && fillColor == other.fillColor
            && thinBorders == other.thinBorders && borderColor == other.borderColor;
    }
};

} // namespace XlsxKit
