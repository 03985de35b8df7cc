#pragma once
#include "cvideogridheaders.h"

// The row headers along the left edge of the grid in edit mode.
class CVideoGridVerticalHeaders : public CVideoGridHeaders
{
    Q_OBJECT
public:
    explicit CVideoGridVerticalHeaders(CVideoGrid *grid);

public slots:
    void onResize(int index, double offset) override;

protected slots:
    void onParentHeightChanged() override;

protected:
    void updateHeaders() override;
};
