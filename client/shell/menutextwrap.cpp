/*
 * Breaks text greedily: drop fills one line, then calls itself for the remaining words. The height
 * follows from the line breaks in the result.
 */
#include "menutextwrap.h"

#include <QStringList>

namespace MenuTextWrap {

bool needsWrap(int textWidth, int iconWidth)
{
    return textWidth > 164 - iconWidth;
}

int lineLimit(int iconWidth)
{
    return 172 - iconWidth;
}

// With width counting characters and a limit of 6, "aa bb cc" gives "aa \nbb cc ": the last word
// joins its line unmeasured.
QString drop(const QString &text, int limit, const Measure &width)
{
    const QStringList words = text.split(' ', Qt::KeepEmptyParts);

    QString line;
    QString before;
    int stop = 0;
    for (int i = 0; i < words.size(); ++i) {
        before = line;
        line += words.at(i) + " ";
        if (i == words.size() - 1)
            return line;
        if (width(line) >= limit) {
            stop = i;
            break;
        }
    }

    QString result;
    int restStart = stop;
    // The first word alone reached the limit. It must be skipped in the rest, or the recursion
    // would get the same text again.
    if (before.isEmpty()) {
        result = words.at(stop);
        restStart = stop + 1;
    } else {
        result = before;
    }
    result += "\n";

    QString rest;
    for (int i = restStart; i < words.size(); ++i)
        rest += words.at(i) + " ";
    rest = rest.trimmed();
    if (rest.contains(' '))
        result += drop(rest, limit, width);
    else
        result += rest;
    return result;
}

int lineCount(const QString &shown)
{
    return shown.split('\n', Qt::KeepEmptyParts).size();
}

int buttonHeight(const QString &shownCaption, const QString &shownDescription)
{
    // One caption line and two description lines give 12 + 20 + 22 = 54.
    return 12 * lineCount(shownCaption) + 10 * lineCount(shownDescription) + 22;
}

} // namespace MenuTextWrap
