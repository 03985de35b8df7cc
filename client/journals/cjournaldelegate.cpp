/*
 * Lets a cell take only a model of its own journal type, which modelAs relies on when it casts
 * without a check.
 */
#include "cjournaldelegate.h"

#include "cjournalmodel.h"
#include "journalslog.h"

CJournalDelegate::CJournalDelegate(QQuickItem *parent, const QMetaObject &modelType)
    : CJournalCell(parent)
    , journalType(modelType)
{
}

void CJournalDelegate::setModel(CJournalModel *model)
{
    // Null skips the type test and goes on to bindModel.
    if (model && !model->metaObject()->inherits(&journalType)) {
        qCWarning(lcJournals) << metaObject()->className() << "ignores a model of" << model->metaObject()->className();
        return;
    }
    if (bindModel(model))
        emit modelChanged();
}
