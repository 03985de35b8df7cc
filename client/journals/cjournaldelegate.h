#pragma once
#include "cjournalcell.h"

// The base of the journals' painted cells: the cell's journal model. Each
// cell reads one kind of journal and takes only a model of that kind.
class CJournalDelegate : public CJournalCell
{
    Q_OBJECT
    Q_PROPERTY(CJournalModel *model READ model WRITE setModel NOTIFY modelChanged)
public:
    CJournalModel *model() const { return journal(); }
    // A null model, the model already set and a model of another journal are
    // ignored.
    void setModel(CJournalModel *model);

signals:
    void modelChanged();

protected:
    CJournalDelegate(QQuickItem *parent, const QMetaObject &modelType);

    // The model as the kind of journal the cell reads.
    template <class Model>
    Model *modelAs() const
    {
        return static_cast<Model *>(journal());
    }

private:
    const QMetaObject &journalType;
};
