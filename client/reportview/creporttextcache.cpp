/*
 * Measures a text once for each width and font and answers repeats from a hash; textHeight first
 * turns the font into a small number for the key.
 */
#include "creporttextcache.h"

#include "creportstyle.h"

// Must use no field that operator== leaves out, or equal keys could get different hashes.
uint qHash(const CReportTextCache::Key &key, uint seed)
{
    return qHash(key.text, seed) ^ uint(key.font * 0x9e3779b9u) ^ uint(key.width);
}

int CReportTextCache::textHeight(const QString &text, int width, const QFont &font)
{
    Key key { text, width, fontNumber(font) };
    const auto found = m_heights.constFind(key);
    if (found != m_heights.constEnd())
        return found.value();
    const int height = gStyle->textHeight(text, QRect(0, 0, width, 10), font);
    m_heights.insert(key, height);
    return height;
}

int CReportTextCache::fontNumber(const QFont &font)
{
    // Fonts are only appended, so a number stays valid until clear empties both containers.
    for (int i = 0; i < m_fonts.size(); ++i) {
        if (m_fonts.at(i) == font)
            return i;
    }
    m_fonts.append(font);
    return m_fonts.size() - 1;
}
