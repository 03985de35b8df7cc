/*
 * Declares a button whose colour is exchanged as text but kept as a QColor, so color() reads back
 * as #rrggbb whatever spelling was set.
 */
#pragma once
#include "creporteditorhoveritem.h"

#include <QColor>

// A chevron button over the whole item.
class CReportEditorPopupButton : public CReportEditorHoverItem
{
    Q_OBJECT
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit CReportEditorPopupButton(QQuickItem *parent = nullptr);

    QString color() const { return iconColor.name(); }
    void setColor(const QString &value);

    void paint(QPainter *painter) override;

signals:
    void colorChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QColor iconColor;
};
