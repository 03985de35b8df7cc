#pragma once
#include "cabstractintercomeventdelegate.h"

// The information of an intercom event, drawn whole.
class CIntercomEventInfoDelegate : public CAbstractIntercomEventDelegate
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
