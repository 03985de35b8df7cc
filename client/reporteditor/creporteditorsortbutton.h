#pragma once
#include "creporteditorhoveritem.h"

// The three-state sort toggle of a designer field: off, ascending, descending.
class CReportEditorSortButton : public CReportEditorHoverItem
{
    Q_OBJECT
    Q_PROPERTY(SortOrder order READ order WRITE setOrder NOTIFY orderChanged)
    Q_PROPERTY(bool enable READ enable WRITE setEnable NOTIFY enableChanged)
public:
    enum SortOrder { ASC = 0, DESC = 1 };
    Q_ENUM(SortOrder)

    explicit CReportEditorSortButton(QQuickItem *parent = nullptr);

    SortOrder order() const { return sortOrder; }
    void setOrder(SortOrder value);
    bool enable() const { return sortEnabled; }
    void setEnable(bool value);

    // One press: off -> on ascending, ascending -> descending, descending -> off.
    void toggle();

    void paint(QPainter *painter) override;

signals:
    void orderChanged();
    void enableChanged();

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    SortOrder sortOrder = ASC;
    bool sortEnabled = false;
};
