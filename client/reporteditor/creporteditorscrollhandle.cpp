/*
 * Turns one position and length along the bar into item geometry, y and height when vertical, x
 * and width otherwise; the constructor fixes the thickness at 8 and starts at offset 1.
 */
#include "creporteditorscrollhandle.h"

CReportEditorScrollHandle::CReportEditorScrollHandle(QQuickItem *parent, bool vertical)
    : CReportScrollHandle(parent, vertical ? CReportScrollHandle::Vertical : CReportScrollHandle::Horizontal)
    , vertical(vertical)
{
    setPosition(1);
    setX(1);
    setY(1);
    if (vertical)
        setWidth(8);
    else
        setHeight(8);
}

void CReportEditorScrollHandle::setAlong(double value)
{
    if (vertical)
        setY(value);
    else
        setX(value);
}

void CReportEditorScrollHandle::setLength(double value)
{
    if (vertical)
        setHeight(value);
    else
        setWidth(value);
}
