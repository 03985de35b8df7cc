/*
 * Lays out the title block: init measures the caption, lists the engine's filter and stores a
 * rectangle for the caption and for each key and value. It needs m_engine with its settings in
 * place and m_y already set, because the rectangles hold absolute positions.
 */
#include "creporttitleindex.h"

#include "creportbackend.h"
#include "creportsettings.h"
#include "creportstyle.h"

#include <QJsonObject>

namespace {
const int lineHeight = 18;
const int keyWidthLimit = 250;
const int keyPadding = 10;
const int titlePadding = 13;
} // namespace

CReportTitleIndex::CReportTitleIndex(int y)
    : CReportMapIndex(Title, y)
{ }

void CReportTitleIndex::init()
{
    const int margin = gStyle->cellMargin();
    const double reportWidth = m_engine->settings()->reportWidth();
    // When init runs again, rectangles of a longer earlier filter would otherwise stay in the
    // hash.
    m_rects.clear();
    m_caption = m_engine->caption();
    const int captionHeight
        = gStyle->textHeight(m_caption, QRect(margin, int(m_y + margin), int(reportWidth - margin), 10),
              gStyle->captionFont())
        + 2 * margin;
    m_rects.insert(
        QStringLiteral("caption"), QRectF(margin, m_y + margin, reportWidth - margin, captionHeight));

    m_lines.clear();
    QString longestKey;
    const QJsonObject filter = m_engine->filter();
    // QJsonObject runs through its keys in sorted order, which fixes the order of the lines; a
    // value that is no string becomes an empty text.
    for (auto it = filter.constBegin(); it != filter.constEnd(); ++it) {
        m_lines.append({ it.key(), it.value().isString() ? it.value().toString() : QString() });
        if (it.key().size() > longestKey.size())
            longestKey = it.key();
    }

    const int keyWidth
        = gStyle->textWidth(longestKey, QRect(0, 0, keyWidthLimit, lineHeight), gStyle->textFont())
        + keyPadding;
    // Lines stack directly under the caption: with m_y 0, a margin of 5 and a caption height of 30
    // they start at 35, 53 and 71.
    double lineTop = m_y + margin + captionHeight;
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString number = QString::number(i);
        m_rects.insert(QStringLiteral("fc_") + number, QRectF(margin, lineTop, keyWidth, lineHeight));
        m_rects.insert(QStringLiteral("fv_") + number,
            QRectF(margin + keyWidth, lineTop, reportWidth - margin - keyWidth, lineHeight));
        lineTop += lineHeight;
    }
    m_height = titlePadding + captionHeight + lineHeight * m_lines.size();
    m_width = reportWidth;
}

void CReportTitleIndex::setY(double y)
{
    // The title is always laid out first, at the top; its rectangles stay.
    m_y = y;
}
