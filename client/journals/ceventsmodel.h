#pragma once
#include "cjournalmodel.h"

#include <QVariantHash>

// The journal of access events (section "Events"): the live filter over the
// search text, the period and the lists of types, directions, devices, doors,
// persons, posts, districts and categories; the person's name split for the
// person cell; and the type, direction and information tables of the cells.
class CEventsModel : public CJournalModel
{
    Q_OBJECT
public:
    // Without arguments (QML): no parent, every active server, an empty filter.
    explicit CEventsModel(QObject *parent = nullptr, int server = 0, const QVariantMap &filter = QVariantMap());

    using CJournalModel::containsString;
    // The person's text up to its first blank, and after it; empty without a blank.
    QString surname(int row) const;
    QString name(int row) const;

    // {"icon", "text", "color"} of the row's "type" and "direction".
    QVariantHash typeParams(int row) const;
    QVariantHash directionParams(int row) const;
    // {"body": the shown body, "temperature", "category"}.
    QVariantHash infoParams(int row) const;

protected:
    bool accepts(const QVariantMap &event) const override;
};
