#pragma once
#include "ctimezoneitem.h"

// A row item of the duty time-zone table: its day number and the flags and
// times of its day row.
class CDutyTimeZoneItem : public CTimeZoneItem
{
    Q_OBJECT
public:
    using CTimeZoneItem::CTimeZoneItem;
};
