/*
 * Carries the picked record as a map and centres the dialog on the usable part of its screen.
 */
#include "cselectiondialog.h"

#include <QScreen>

CSelectionDialog::CSelectionDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowCloseButtonHint)
    , selection{ { QStringLiteral("id"), 0 } }
{
}

void CSelectionDialog::setResult(const QVariantMap &value)
{
    if (value == selection)
        return;
    selection = value;
    emit resultChanged();
}

void CSelectionDialog::placeOnScreen(int height)
{
    const QSize size(width(), height);
    QScreen *shown = screen();
    // Without a screen the dialog keeps its top left corner.
    setGeometry(shown ? centredOnArea(shown->availableGeometry(), size) : QRect(geometry().topLeft(), size));
}

QRect centredOnArea(const QRect &available, const QSize &size)
{
    // On an area from 0 to 1919, a width of 400 gives 959 - 199 = 760.
    const int left = (available.left() + available.right()) / 2 - (size.width() - 1) / 2;
    const int top = (available.top() + available.bottom()) / 2 - (size.height() - 1) / 2;
    return QRect(QPoint(left, top), size);
}
