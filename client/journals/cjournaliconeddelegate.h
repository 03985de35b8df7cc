#pragma once
#include "ccellicon.h"
#include "cjournaldelegate.h"

#include <optional>

// A field of a journal row shown as its tinted icon and text.
class CJournalIconedDelegate : public CJournalDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    ~CJournalIconedDelegate() override;

    QString field() const { return cellField; }
    // An empty or unchanged text is ignored.
    void setField(const QString &field);

signals:
    void fieldChanged();

protected:
    CJournalIconedDelegate(QQuickItem *parent, const QMetaObject &modelType);

    // The icon and text of `field` in the cell's row; none for a field the
    // cell does not show.
    virtual std::optional<QVariantHash> iconParams(const QString &field) const = 0;

    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QString cellField;
    QTextLayout *layout;
    CCellIcon icon;
};
