#pragma once
#include "cjournaldelegate.h"
#include "ccellicon.h"

// A camera of an access event: its icon, dark when the event has a camera,
// and a click that the page answers.
class CEventCameraDelegate : public CJournalDelegate
{
    Q_OBJECT
    Q_PROPERTY(QString field READ field WRITE setField NOTIFY fieldChanged)
public:
    static const QColor activeColour;
    static const QColor inactiveColour;

    explicit CEventCameraDelegate(QQuickItem *parent = nullptr);
    ~CEventCameraDelegate() override;

    QString field() const { return cellField; }
    // An empty or unchanged text is ignored; no repaint.
    void setField(const QString &field);

signals:
    void fieldChanged();
    void clicked();

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString cellField;
    CCellIcon icon;
    int value = 0;
    bool loaded = false;
    bool pressed = false;
};
