#pragma once
#include <QList>
#include <QString>

class QCoreApplication;
class QTranslator;

// Installs the Russian texts on the application: Qt's own (the standard
// dialogs and buttons, "qtbase_ru" from Qt's translations directory) and,
// before them in the look-up, the program's ("ru_RU" in `directory`). The
// translators are the application's children; they are returned, Qt's first
// (absent when Qt has no Russian texts here), the program's last.
QList<QTranslator *> installTranslations(QCoreApplication &app, const QString &directory);
