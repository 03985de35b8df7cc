#pragma once
#include "cjournalcell.h"

class CActivityModel;

// The base of the operator activity journal's painted cells: the cell's journal model.
class CAbstractActivityDelegate : public CJournalCell
{
    Q_OBJECT
    Q_PROPERTY(CActivityModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    CActivityModel *model() const;
    // A null model and the model already set are ignored.
    void setModel(CActivityModel *model);

signals:
    void modelChanged();

protected:
    explicit CAbstractActivityDelegate(QQuickItem *parent);
};
