/*
 * Takes the first item off until none is left, so the layout itself stays and can be filled again.
 */
#include "removelayout.h"

#include <QLayout>
#include <QWidget>

void removeLayout(QLayout *layout)
{
    if (!layout)
        return;
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *inner = item->layout()) {
            removeLayout(inner);
            // A nested layout is its own item, so this frees both.
            delete inner;
        } else if (QWidget *widget = item->widget()) {
            widget->hide();
            delete widget;
            delete item;
        } else {
            delete item;
        }
    }
}
