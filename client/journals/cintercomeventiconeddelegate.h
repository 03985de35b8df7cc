#pragma once
#include "cabstractintercomeventdelegate.h"
#include "ccellicon.h"

// The type of an intercom event: its tinted icon and text.
class CIntercomEventIconedDelegate : public CAbstractIntercomEventDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    explicit CIntercomEventIconedDelegate(QQuickItem *parent = nullptr);
    ~CIntercomEventIconedDelegate() override;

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
