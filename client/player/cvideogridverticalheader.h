#pragma once
#include "cvideogridheader.h"

// A row header, darker towards its right edge.
class CVideoGridVerticalHeader : public CVideoGridHeader
{
    Q_OBJECT
public:
    using CVideoGridHeader::CVideoGridHeader;

protected:
    QLinearGradient gradient() const override;
};
