#pragma once
#include "creportscrollhandle.h"

// The handle of one of the designer's scroll bars: painted, pressed, dragged
// and hovered as the report view's handle, its position being its own x
// (horizontal bar) or y (vertical bar).
class CReportEditorScrollHandle : public CReportScrollHandle
{
    Q_OBJECT
public:
    CReportEditorScrollHandle(QQuickItem *parent, bool vertical);

    double along() const { return vertical ? y() : x(); }
    double length() const { return vertical ? height() : width(); }
    void setAlong(double value);
    void setLength(double value);

private:
    bool vertical;
};
