#include "creporttitleindex.h"

#include "creportbackend.h"
#include "creportsettings.h"
#include "creportstyle.h"
#include "xlsxworkbook.h"

#include <QJsonObject>
#include <QPainter>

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
    for (auto it = filter.constBegin(); it != filter.constEnd(); ++it) {
        m_lines.append({ it.key(), it.value().isString() ? it.value().toString() : QString() });
        if (it.key().size() > longestKey.size())
            longestKey = it.key();
    }

    const int keyWidth
        = gStyle->textWidth(longestKey, QRect(0, 0, keyWidthLimit, lineHeight), gStyle->textFont())
        + keyPadding;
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

void CReportTitleIndex::paint(QPainter *painter, double top)
{
    paintTitle(painter, top, m_engine->settings()->reportOffset());
}

void CReportTitleIndex::print(QPainter *painter, double top)
{
    paintTitle(painter, top, 0);
}

void CReportTitleIndex::paintTitle(QPainter *painter, double top, double add)
{
    const auto placed = [&](const QRectF &rect) {
        return QRectF(rect.x() + add, rect.y() - top, rect.width(), rect.height());
    };
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    painter->setPen(QColor(0, 0, 0));
    const auto caption = m_rects.constFind(QStringLiteral("caption"));
    if (caption != m_rects.constEnd()) {
        painter->setFont(gStyle->captionFont());
        painter->drawText(placed(caption.value()), Qt::TextWordWrap, m_caption);
    }
    painter->setFont(gStyle->textFont());
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString number = QString::number(i);
        const auto key = m_rects.constFind(QStringLiteral("fc_") + number);
        if (key == m_rects.constEnd())
            continue;
        painter->drawText(placed(key.value()), Qt::TextWordWrap, m_lines.at(i).key);
        painter->drawText(
            placed(m_rects.value(QStringLiteral("fv_") + number)), Qt::TextWordWrap, m_lines.at(i).value);
    }
}

void CReportTitleIndex::exportXlsx(XlsxKit::CWorkbook *book, XlsxKit::CWorksheet *sheet, int *row)
{
    XlsxKit::Style captionStyle;
    captionStyle.fontSize = 18;
    captionStyle.bold = true;
    const size_t style = book->styleList().Add(captionStyle);
    sheet->BeginRow(0);
    sheet->AddCell(m_caption, style);
    sheet->EndRow();
    ++*row;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!m_rects.contains(QStringLiteral("fc_") + QString::number(i)))
            continue;
        sheet->BeginRow(0);
        sheet->AddCell(m_lines.at(i).key, 0);
        sheet->AddCell(m_lines.at(i).value, 0);
        sheet->EndRow();
        ++*row;
    }
}
