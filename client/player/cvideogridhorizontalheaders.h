#pragma once
#include "cvideogridheaders.h"

// The column headers along the top edge of the grid in edit mode.
class CVideoGridHorizontalHeaders : public CVideoGridHeaders
{
    Q_OBJECT
public:
    explicit CVideoGridHorizontalHeaders(CVideoGrid *grid);

public slots:
    void onResize(int index, double offset) override;

protected slots:
    void onParentWidthChanged() override;

protected:
    void updateHeaders() override;
};
