#include "flogin.h"
#include "localdatabase.h"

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

    QTranslator translator;
    translator.load(QStringLiteral("ru_RU"), QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath()
                                                 + QStringLiteral("/../translations/"));
    app.setWindowIcon(QIcon(QStringLiteral("://Tessarin.ico")));
    app.installTranslator(&translator);

    prepareDatabase();

    FLogin *login = new FLogin;
    login->exec();
    // The other result fields go to the application hub once it exists.
    const qint32 userId = login->userId;
    if (userId == 0)
        std::exit(1);
    login->deleteLater();

    // Until the main window lands, a placeholder stands in for it.
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessarin.Client"));
    window.resize(1024, 768);
    window.show();
    app.exec();
    return 0;
}
