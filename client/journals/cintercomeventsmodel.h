#pragma once
#include "cjournalmodel.h"

#include <QVariantHash>

// The journal of intercom events (section "IntercomEvents"): the live filter
// over the search text, the period and the lists of types, devices and
// persons; the type table and the abonent's name for the cells.
class CIntercomEventsModel : public CJournalModel
{
    Q_OBJECT
public:
    // Without arguments (QML): no parent, every active server, an empty filter.
    explicit CIntercomEventsModel(
        QObject *parent = nullptr, int server = 0, const QVariantMap &filter = QVariantMap());

    // {"icon", "text", "color"} of the row's "type".
    QVariantHash typeParams(int row) const;
    // The abonent's text up to its first blank, and after it; empty without a blank.
    QString surname(int row) const;
    QString name(int row) const;
    QString info(int row) const;

protected:
    bool accepts(const QVariantMap &event) const override;
};
