#pragma once
#include "cabstracteventdelegate.h"
#include "ccellicon.h"

// The type or the direction of an access event: its tinted icon and text.
class CEventIconedDelegate : public CAbstractEventDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    explicit CEventIconedDelegate(QQuickItem *parent = nullptr);
    ~CEventIconedDelegate() override;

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
