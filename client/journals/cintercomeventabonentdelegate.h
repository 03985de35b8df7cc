#pragma once
#include "cjournaldelegate.h"

// The abonent of an intercom event: surname over the names.
class CIntercomEventAbonentDelegate : public CJournalDelegate
{
    Q_OBJECT
public:
    explicit CIntercomEventAbonentDelegate(QQuickItem *parent = nullptr);

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QTextLayout *firstLayout;
    QTextLayout *secondLayout;
};
