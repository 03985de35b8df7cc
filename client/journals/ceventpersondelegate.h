#pragma once
#include "cjournaldelegate.h"

// The person of an access event: surname over the names, with a badge of the
// measured temperature.
class CEventPersonDelegate : public CJournalDelegate
{
    Q_OBJECT
public:
    explicit CEventPersonDelegate(QQuickItem *parent = nullptr);

    // The badge's rounded rectangle and its text item.
    QQuickItem *badgeRectangle() const { return badge; }
    QQuickItem *badgeText() const { return badgeLabel; }

    // The badge's colour of a temperature above 0.
    static QColor badgeColour(double temperature);

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    QTextLayout *firstLayout;
    QTextLayout *secondLayout;
    QQuickItem *badge;
    QQuickItem *badgeLabel;
};
