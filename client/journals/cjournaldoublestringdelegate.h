#pragma once
#include "cjournaldelegate.h"

// Two fields of a journal row on two lines, or with `first` "time" the time
// over the date of its period.
class CJournalDoubleStringDelegate : public CJournalDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY secondChanged)
public:
    QString first() const { return firstField; }
    QString second() const { return secondField; }
    // An empty or unchanged text is ignored.
    void setFirst(const QString &field);
    void setSecond(const QString &field);

signals:
    void firstChanged();
    void secondChanged();

protected:
    CJournalDoubleStringDelegate(QQuickItem *parent, const QMetaObject &modelType);

    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QString firstField;
    QString secondField;
    QTextLayout *firstLayout;
    QTextLayout *secondLayout;
};
