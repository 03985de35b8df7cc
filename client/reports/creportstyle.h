#pragma once
#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

// The fixed style of every report: colours, fonts, cell metrics and text
// measuring. It holds no state and may be used from any thread.
class CReportStyle
{
public:
    QColor cellTextColor() const;
    QColor cellBackgroundColor() const;
    QColor headerBackgroundColor() const;
    QColor textColor() const;
    QColor borderColor() const;
    Qt::PenStyle borderStyle() const;
    int cellMargin() const;
    int cellHeight() const;
    int groupIndent() const;
    QFont captionFont() const;
    QFont headerFont() const;
    QFont textFont() const;

    // The bounding rectangle of a text laid out with word wrap inside a
    // rectangle; widths and heights are counted inclusively.
    int textWidth(const QString &text, const QRect &rect, const QFont &font) const;
    int textHeight(const QString &text, const QRect &rect, const QFont &font) const;
    QRectF textRect(const QString &text, const QRect &rect, const QFont &font) const;
};

extern const CReportStyle *const gStyle;
