#pragma once
#include "cabstracteventdelegate.h"

// Two fields of an access event on two lines, or with `first` "time" the time
// over the date of its period.
class CEventDoubleStringDelegate : public CAbstractEventDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY secondChanged)
public:
    explicit CEventDoubleStringDelegate(QQuickItem *parent = nullptr);

    QString first() const { return firstField; }
    QString second() const { return secondField; }
    // An empty or unchanged text is ignored.
    void setFirst(const QString &field);
    void setSecond(const QString &field);

signals:
    void firstChanged();
    void secondChanged();

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QString firstField;
    QString secondField;
    QTextLayout *firstLayout;
    QTextLayout *secondLayout;
};
