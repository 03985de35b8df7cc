#pragma once
#include "cjournaldoublestringdelegate.h"

// Two fields of an access event on two lines, or with `first` "time" the time over the
// date of its period.
class CEventDoubleStringDelegate : public CJournalDoubleStringDelegate
{
    Q_OBJECT
public:
    explicit CEventDoubleStringDelegate(QQuickItem *parent = nullptr);
};
