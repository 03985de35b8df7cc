#pragma once
#include <QQuickPaintedItem>
#include <QString>

class QLinearGradient;

// One header of a grid header strip: an outlined cell shaded towards the grid.
class CVideoGridHeader : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CVideoGridHeader(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &value) { m_text = value; }
    void paint(QPainter *painter) override;

protected:
    virtual QLinearGradient gradient() const = 0;

private:
    QString m_text;
};
