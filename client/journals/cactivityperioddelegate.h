#pragma once
#include "cjournaldelegate.h"

// The time over the date of an activity row's period.
class CActivityPeriodDelegate : public CJournalDelegate
{
    Q_OBJECT
public:
    explicit CActivityPeriodDelegate(QQuickItem *parent = nullptr);

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QTextLayout *firstLayout;
    QTextLayout *secondLayout;
};
