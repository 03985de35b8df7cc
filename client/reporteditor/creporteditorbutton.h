/*
 * Declares a painted button whose look is set by two independent choices, the symbol and the parts
 * shown, plus a colour and a label text. The button carries out no operation itself: it emits
 * clicked, and whoever handles that signal acts.
 */
#pragma once
#include "creporteditorhoveritem.h"

#include <QColor>

// A designer button: a chevron or a cross, with or without a label.
class CReportEditorButton : public CReportEditorHoverItem
{
    Q_OBJECT
    Q_PROPERTY(Operations operation READ operation WRITE setOperation NOTIFY operationChanged)
    Q_PROPERTY(ItemsVisible items READ items WRITE setItems NOTIFY itemsChanged)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged)
public:
    // Selects only the symbol that paint draws: Popup the chevron, Delete the cross.
    enum Operations { Popup = 0, Delete = 1 };
    Q_ENUM(Operations)
    enum ItemsVisible { LabelAndIcon = 0, LableOnly = 1, IconOnly = 2 };
    Q_ENUM(ItemsVisible)

    explicit CReportEditorButton(QQuickItem *parent = nullptr);

    Operations operation() const { return buttonOperation; }
    void setOperation(Operations value);
    ItemsVisible items() const { return visibleItems; }
    void setItems(ItemsVisible value);
    // Returns the #rrggbb form, whatever spelling was set.
    QString color() const { return iconColor.name(); }
    void setColor(const QString &value);
    QString label() const { return labelText; }
    void setLabel(const QString &value);

    void paint(QPainter *painter) override;

signals:
    void operationChanged();
    void itemsChanged();
    void colorChanged();
    void labelChanged();
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    Operations buttonOperation = Popup;
    // A label set on a new button stays hidden until items is changed from this default.
    ItemsVisible visibleItems = IconOnly;
    // Before a colour is set, color() reads "#000000".
    QColor iconColor;
    QString labelText;
};
