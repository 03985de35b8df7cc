#pragma once
#include "cjournaliconeddelegate.h"

// The operation of an activity row: its tinted icon and text.
class CActivityOperationDelegate : public CJournalIconedDelegate
{
    Q_OBJECT
public:
    explicit CActivityOperationDelegate(QQuickItem *parent = nullptr);

protected:
    std::optional<QVariantHash> iconParams(const QString &field) const override;
};
