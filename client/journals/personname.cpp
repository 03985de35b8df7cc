/*
 * Cuts the name by index, so a leading blank leaves the first part empty.
 */
#include "personname.h"

QPair<QString, QString> splitName(const QString &text)
{
    const int blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return {};
    return { text.left(blank).trimmed(), text.mid(blank + 1).trimmed() };
}
