#include "cselectiondialog.h"

CSelectionDialog::CSelectionDialog(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags | Qt::WindowCloseButtonHint)
{
}

void CSelectionDialog::setResult(const QVariantMap &value)
{
    selection = value;
    emit resultChanged();
}
