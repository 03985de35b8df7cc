#pragma once
#include <QFont>
#include <QHash>
#include <QString>
#include <QVector>

// The heights of the texts one build has measured, by text, width and font:
// a report repeats its cell texts (names, dates, flags) many times over, and
// word-wrapped measuring is the build's dearest step. One engine's build
// uses it from one thread.
class CReportTextCache
{
public:
    // gStyle's textHeight of the text in a rectangle of that width, 10 high.
    int textHeight(const QString &text, int width, const QFont &font);
    void clear()
    {
        m_heights.clear();
        m_fonts.clear();
    }
    int size() const { return m_heights.size(); }

private:
    struct Key
    {
        QString text;
        int width;
        int font; // position in the fonts met
        bool operator==(const Key &other) const
        {
            return width == other.width && font == other.font && text == other.text;
        }
    };
    friend uint qHash(const Key &key, uint seed);

    // A build measures in a few fonts: they are told apart once, not hashed with every text.
    int fontNumber(const QFont &font);

    QHash<Key, int> m_heights;
    QVector<QFont> m_fonts;
};
