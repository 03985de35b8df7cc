#include "cdataprovider.h"
#include "flogin.h"
#include "localdatabase.h"
#include "qmlkitresources.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>
#include <QIcon>
#include <QMainWindow>
#include <QStringList>
#include <QTranslator>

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
    qDebug() << "main() library paths" << libraryPaths;
    QCoreApplication::setLibraryPaths(libraryPaths);

    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    // The pages' QML, scripts and icons.
    initQmlKitResources();

    QTranslator translator;
    translator.load(QStringLiteral("ru_RU"), QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath()
                                                 + QStringLiteral("/../translations/"));
    app.setWindowIcon(QIcon(QStringLiteral("://Tessarin.ico")));
    app.installTranslator(&translator);

    prepareDatabase();

    FLogin *login = new FLogin;
    login->exec();
    const qint32 userId = login->userId;
    if (userId == 0)
        std::exit(1);

    auto *hub = new CDataProvider(nullptr, QString());
    g_DATAPROVIDER = hub;

    // Until the main window lands, a placeholder stands in for it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessarin.Client"));
    window.resize(1024, 768);

    hub->setUser(userId);
    hub->setAdmin(login->admin);
    hub->setRfidFormat(login->rfidFormat);
    hub->setQrFormat(login->qrFormat);
    hub->setFingerPrintVendor(login->fingerprintVendor);
    login->deleteLater();
    hub->setParent(&window);
    hub->start();

    window.show();
    const int code = app.exec();

    // Nothing finds the hub any more; it goes with the window, and with it the
    // controller, which finishes every connection and waits for its thread.
    hub->deleteLater();
    g_DATAPROVIDER = nullptr;
    return code;
}
