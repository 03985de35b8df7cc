#pragma once
#include "cabstractintercomeventdelegate.h"

// Two fields of an intercom event on two lines, or with `first` "time" the time
// over the date of its period.
class CIntercomEventDoubleStringDelegate : public CAbstractIntercomEventDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString first READ first WRITE setFirst NOTIFY firstChanged)
    Q_PROPERTY(QString second READ second WRITE setSecond NOTIFY secondChanged)
public:
    explicit CIntercomEventDoubleStringDelegate(QQuickItem *parent = nullptr);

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
