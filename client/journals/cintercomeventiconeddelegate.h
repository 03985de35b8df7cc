#pragma once
#include "cjournaliconeddelegate.h"

// The type of an intercom event: its tinted icon and text.
class CIntercomEventIconedDelegate : public CJournalIconedDelegate
{
    Q_OBJECT
public:
    explicit CIntercomEventIconedDelegate(QQuickItem *parent = nullptr);

protected:
    std::optional<QVariantHash> iconParams(const QString &field) const override;
};
