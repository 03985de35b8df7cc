/*
 * Stores a field's geometry and announces real changes only. The setters for x, y, width and
 * height emit their own signal and then `changed`; those for level and cell emit just their own.
 * setRect() stores all four numbers before it emits, so a listener sees no half-updated rectangle.
 */
#include "creporteditorrect.h"

#include "reporteditorlog.h"

CReportEditorRect::CReportEditorRect(QObject *parent, double x, double y, double width, double height)
    : QObject(parent), rectX(x), rectY(y), rectWidth(width), rectHeight(height)
{
}

CReportEditorRect::~CReportEditorRect()
{
    qCDebug(lcReportEditor).noquote() << "CReportEditorRect::~CReportEditorRect()";
}

void CReportEditorRect::setX(double value)
{
    // The comparison is relative and fails against an exact 0, hence the shift by 1: 0 and 1e-13
    // count as equal here.
    if (qFuzzyCompare(rectX + 1, value + 1))
        return;
    rectX = value;
    emit xChanged();
    emit changed();
}

void CReportEditorRect::setY(double value)
{
    if (qFuzzyCompare(rectY + 1, value + 1))
        return;
    rectY = value;
    emit yChanged();
    emit changed();
}

void CReportEditorRect::setWidth(double value)
{
    if (qFuzzyCompare(rectWidth + 1, value + 1))
        return;
    rectWidth = value;
    emit widthChanged();
    emit changed();
}

void CReportEditorRect::setHeight(double value)
{
    if (qFuzzyCompare(rectHeight + 1, value + 1))
        return;
    rectHeight = value;
    emit heightChanged();
    emit changed();
}

void CReportEditorRect::setLevel(int value)
{
    if (rectLevel == value)
        return;
    rectLevel = value;
    emit levelChanged();
}

void CReportEditorRect::setCell(int value)
{
    if (rectCell == value)
        return;
    rectCell = value;
    emit cellChanged();
}

void CReportEditorRect::setRect(double dx, double dy, double dwidth, double dheight)
{
    // A listener that writes the same rectangle back stops here instead of looping.
    if (rect() == QRectF(dx, dy, dwidth, dheight))
        return;
    rectX = dx;
    rectY = dy;
    rectWidth = dwidth;
    rectHeight = dheight;
    emit changed();
}

void CReportEditorRect::setRect(const QRectF &rect)
{
    setRect(rect.x(), rect.y(), rect.width(), rect.height());
}
