#include "creporttextcache.h"

#include "creportstyle.h"

uint qHash(const CReportTextCache::Key &key, uint seed)
{
    return qHash(key.text, seed) ^ qHash(key.font, seed) ^ uint(key.width);
}

int CReportTextCache::textHeight(const QString &text, int width, const QFont &font)
{
    Key key { text, width, font };
    const auto found = m_heights.constFind(key);
    if (found != m_heights.constEnd())
        return found.value();
    const int height = gStyle->textHeight(text, QRect(0, 0, width, 10), font);
    m_heights.insert(key, height);
    return height;
}
