#pragma once
#include "cjournalcell.h"

class CIntercomEventsModel;

// The base of the intercom events journal's painted cells: the cell's journal model.
class CAbstractIntercomEventDelegate : public CJournalCell
{
    Q_OBJECT
    Q_PROPERTY(CIntercomEventsModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    CIntercomEventsModel *model() const;
    // A null model and the model already set are ignored.
    void setModel(CIntercomEventsModel *model);

signals:
    void modelChanged();

protected:
    explicit CAbstractIntercomEventDelegate(QQuickItem *parent);
};
