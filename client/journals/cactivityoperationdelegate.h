#pragma once
#include "cabstractactivitydelegate.h"
#include "ccellicon.h"

// The operation of an activity row: its tinted icon and text.
class CActivityOperationDelegate : public CAbstractActivityDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    explicit CActivityOperationDelegate(QQuickItem *parent = nullptr);
    ~CActivityOperationDelegate() override;

    QString field() const { return cellField; }
    // An empty or unchanged text is ignored.
    void setField(const QString &field);

signals:
    void fieldChanged();

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QString cellField;
    QTextLayout *layout;
    CCellIcon icon;
};
