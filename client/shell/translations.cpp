/*
 * Loads two translators and installs Qt's before the program's, because Qt searches the most
 * recently installed one first.
 */
#include "translations.h"

#include "shelllog.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QList<QTranslator *> installTranslations(QCoreApplication &app, const QString &directory)
{
    QList<QTranslator *> installed;
    // Installed first, so that the program's texts win where both translate a key.
    auto *qt = new QTranslator(&app);
    const QString qtDirectory = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
    if (qt->load(QStringLiteral("qtbase_ru"), qtDirectory)) {
        app.installTranslator(qt);
        installed.append(qt);
    } else {
        qCWarning(lcShell) << "installTranslations() no qtbase_ru in" << qtDirectory;
        // Not installed and not returned, so the list then holds one translator.
        delete qt;
    }
    auto *own = new QTranslator(&app);
    if (!own->load(QStringLiteral("ru_RU"), directory))
        qCWarning(lcShell) << "installTranslations() no ru_RU in" << directory;
    // Installed and returned even when loading failed, so the list always ends with the program's
    // translator; an empty one translates nothing.
    app.installTranslator(own);
    installed.append(own);
    return installed;
}
