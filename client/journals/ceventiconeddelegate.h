#pragma once
#include "cjournaliconeddelegate.h"

// The type or the direction of an access event: its tinted icon and text.
class CEventIconedDelegate : public CJournalIconedDelegate
{
    Q_OBJECT
public:
    explicit CEventIconedDelegate(QQuickItem *parent = nullptr);

protected:
    std::optional<QVariantHash> iconParams(const QString &field) const override;
};
