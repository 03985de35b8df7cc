#pragma once
#include "cjournaldelegate.h"

// The information of an intercom event, drawn whole.
class CIntercomEventInfoDelegate : public CJournalDelegate
{
    Q_OBJECT
public:
    explicit CIntercomEventInfoDelegate(QQuickItem *parent = nullptr);

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QTextLayout *layout;
};
