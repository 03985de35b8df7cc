#pragma once
#include "cjournaldelegate.h"

class CCopyHandle;

// The information text of an access event with a handle that copies it.
class CEventInfoDelegate : public CJournalDelegate
{
    Q_OBJECT
public:
    explicit CEventInfoDelegate(QQuickItem *parent = nullptr);

    // The text shown: category 3 the body itself; any other category the
    // body read as a hexadecimal number written in decimal, empty for 0 or
    // fewer than 8 bytes.
    static QString infoText(const QString &body, int category);

    CCopyHandle *copyHandle() const { return handle; }
    // Puts the text the cell shows on the clipboard.
    void copy();

public slots:
    void onWidthChanged();

protected:
    void updatePaintNodeResived(QSGNode *root, const QRectF &rect) override;
    void updatePaintNodeEmpty(QSGNode *root, const QRectF &rect) override;

private:
    CCopyHandle *handle;
    QTextLayout *layout;
};
