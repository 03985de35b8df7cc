#pragma once
#include "cjournaldoublestringdelegate.h"

// Two fields of an intercom event on two lines, or with `first` "time" the time over the
// date of its period.
class CIntercomEventDoubleStringDelegate : public CJournalDoubleStringDelegate
{
    Q_OBJECT
public:
    explicit CIntercomEventDoubleStringDelegate(QQuickItem *parent = nullptr);
};
