/*
 * Sends both questions through one replaceable function pointer and passes the answer to
 * absoluteChosenName, so a replacement's names are treated like those of the real dialogs.
 */
#include "filepicker.h"

#include <QFileDialog>

namespace FilePicker {
namespace {

QString fileDialog(Mode mode, const QString &caption, const QString &start, const QString &filter)
{
    return mode == Mode::Open ? QFileDialog::getOpenFileName(nullptr, caption, start, filter)
                              : QFileDialog::getSaveFileName(nullptr, caption, start, filter);
}

// Shared by the whole process; a replacement stays until setPicker is called again.
Picker current = fileDialog;

} // namespace

QString openFileName(const QString &caption, const QString &start, const QString &filter)
{
    return absoluteChosenName(current(Mode::Open, caption, start, filter));
}

QString saveFileName(const QString &caption, const QString &start, const QString &filter)
{
    return absoluteChosenName(current(Mode::Save, caption, start, filter));
}

void setPicker(Picker picker)
{
    current = picker ? picker : fileDialog;
}

} // namespace FilePicker

QString absoluteChosenName(const QString &name)
{
    // "home/a.txt" becomes "/home/a.txt"; an empty name stays empty, so callers can still
    // recognise a cancelled dialog.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')))
        return name;
    return QLatin1Char('/') + name;
}
