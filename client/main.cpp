#include "cdataprovider.h"
#include "flogin.h"
#include "fmain.h"
#include "localdatabase.h"
#include "mainwindowresources.h"
#include "qmlkitresources.h"
#include "reporteditorresources.h"
#include "restoreprompt.h"
#include "sectionpageresources.h"
#include "translations.h"
#include "treeresources.h"
#include "shelllog.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QStringList>

#include <cstdlib>

namespace {

// Directory of the program file, found before the application object exists.
QString programDirectory(const char *argv0)
{
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString executable = self.exists() ? self.canonicalFilePath() : QString::fromLocal8Bit(argv0);
    return QFileInfo(executable).absolutePath();
}

} // namespace

int main(int argc, char *argv[])
{
    // Plug-ins, the encrypted SQL driver among them, are also searched in
    // "lib" beside the program.
    QStringList libraryPaths = QCoreApplication::libraryPaths();
    libraryPaths.append(programDirectory(argv[0]) + QStringLiteral("/lib"));
    qCDebug(lcShell) << "main() library paths" << libraryPaths;
    QCoreApplication::setLibraryPaths(libraryPaths);

    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    // The pages' QML, scripts and icons.
    initQmlKitResources();
    initSectionPageResources();
    initTreeResources();
    initReportEditorResources();

    initMainWindowResources();
    app.setWindowIcon(QIcon(QStringLiteral("://Tessarin.ico")));
    installTranslations(app, QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath()
                                 + QStringLiteral("/../translations/"));

    prepareDatabase(databaseLocation(), askRestoreDatabase, showDatabaseProblem);

    FLogin *login = new FLogin;
    login->exec();
    const qint32 userId = login->userId;
    if (userId == 0)
        std::exit(1);

    login->deleteLater();
    auto *hub = new CDataProvider(nullptr, QString());
    g_DATAPROVIDER = hub;

    // The login result reaches the hub before the main window is built, so
    // the window's first main menu already knows an administrator.
    hub->setUser(userId);
    hub->setAdmin(login->admin);
    hub->setRfidFormat(login->rfidFormat);
    hub->setQrFormat(login->qrFormat);
    hub->setFingerPrintVendor(login->fingerprintVendor);

    {
        FMain window;
        QObject::connect(hub, &CDataProvider::needOpenAgreement, &window, &FMain::openAgreement);
        hub->setParent(&window);
        hub->start();

        window.show();
        // The process ends with 0, whatever code the loop ended with.
        const int code = app.exec();
        qCDebug(lcShell) << "main() event loop ended with" << code;

        // From here nothing registers with the hub or leaves it: the window
        // goes, and with it the hub, whose controller finishes every
        // connection and waits for its thread.
        g_DATAPROVIDER = nullptr;
    }
    return 0;
}
