#pragma once
#include <QString>

// The operator picks a local file: modal file dialogs without a parent
// window. An empty answer means cancelled; a chosen name gets "/" in front
// when it lacks one. Tests replace the dialogs with a function of their own.
namespace FilePicker {

enum class Mode { Open, Save };

using Picker = QString (*)(Mode mode, const QString &caption, const QString &start, const QString &filter);

QString openFileName(const QString &caption, const QString &start, const QString &filter);
QString saveFileName(const QString &caption, const QString &start, const QString &filter);

// Null restores the dialogs.
void setPicker(Picker picker);

} // namespace FilePicker

// A name that a file dialog returned, with "/" put in front when it lacks one.
QString absoluteChosenName(const QString &name);
