#pragma once
#include <QString>
#include <functional>

// Line breaking of a menu button's caption and description.
namespace MenuTextWrap {

using Measure = std::function<int(const QString &)>;

// Whether a text of this bounding width needs wrapping on a button whose icon
// is iconWidth wide (wider than 164 - iconWidth).
bool needsWrap(int textWidth, int iconWidth);

// Line limit of the wrapping itself: 172 - iconWidth.
int lineLimit(int iconWidth);

// The text with "\n" inserted between words so that lines stay below `limit`
// as measured by `width`. Lines keep the space after each word. The last word
// always stays on the line it joins, and a first word that alone reaches the
// limit gets a line of its own.
QString drop(const QString &text, int limit, const Measure &width);

// Number of lines of a shown text; an empty text is one line.
int lineCount(const QString &shown);

// Fixed height of a button with these shown texts.
int buttonHeight(const QString &shownCaption, const QString &shownDescription);

} // namespace MenuTextWrap
