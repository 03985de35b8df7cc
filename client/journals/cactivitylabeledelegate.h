#pragma once
#include "cjournaldelegate.h"

// One field of an activity row on one line.
class CActivityLabeleDelegate : public CJournalDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    explicit CActivityLabeleDelegate(QQuickItem *parent = nullptr);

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
};
