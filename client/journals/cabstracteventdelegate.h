#pragma once
#include "cjournalcell.h"

class CEventsModel;

// The base of the access events journal's painted cells: the cell's journal model.
class CAbstractEventDelegate : public CJournalCell
{
    Q_OBJECT
    Q_PROPERTY(CEventsModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    CEventsModel *model() const;
    // A null model and the model already set are ignored.
    void setModel(CEventsModel *model);

signals:
    void modelChanged();

protected:
    explicit CAbstractEventDelegate(QQuickItem *parent);
};
