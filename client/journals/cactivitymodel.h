#pragma once
#include "cjournalmodel.h"

#include <QVariantHash>

// The journal of operator activity (section "Activity"): the live filter over
// the search text, the period and the lists of operations and users; the
// operation table for the cells and the whole row for the record panel.
class CActivityModel : public CJournalModel
{
    Q_OBJECT
public:
    // Without arguments (QML): no parent, every active server, an empty filter.
    explicit CActivityModel(QObject *parent = nullptr, int server = 0, const QVariantMap &filter = QVariantMap());

    // Field name to value of a cached row; empty when the row is not cached.
    Q_INVOKABLE QVariantMap values(int row) const;
    // {"icon", "text", "color"} of the row's "operation"; empty for a code outside the table.
    QVariantHash operationParams(int row) const;

protected:
    bool accepts(const QVariantMap &event) const override;
    // A pushed event carries the change kind under "operation" and the
    // operation code under "type": the row's "operation" is the code.
    QVector<QVariant> liveRow(const QVariantMap &event) const override;
};
