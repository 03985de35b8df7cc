#pragma once
#include "cvideogridheader.h"

// A column header, darker towards its bottom edge.
class CVideoGridHorizontalHeader : public CVideoGridHeader
{
    Q_OBJECT
public:
    using CVideoGridHeader::CVideoGridHeader;

protected:
    QLinearGradient gradient() const override;
};
