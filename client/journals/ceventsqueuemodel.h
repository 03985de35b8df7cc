#pragma once
#include "cobjectlist.h"
#include "cobjectmodel.h"

// The visor's queue: its own list of "EventsQueue" from the filter, whose
// ":server" selects the server; at most 30 records.
class CEventsQueueModel : public CObjectModel
{
    Q_OBJECT
public:
    CEventsQueueModel(QObject *parent, int server, const QVariantMap &filter);

    void parentCollapsed(const QModelIndex &index) override;
    void parentExpanded(const QModelIndex &index) override;

public slots:
    // The tree comes with the visor queue; until then nothing is shown.
    void view() override;
};
