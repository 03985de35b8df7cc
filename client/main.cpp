#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // Driver plug-ins live in "lib" beside the program.
    QCoreApplication::addLibraryPath(QFileInfo(QString::fromLocal8Bit(argv[0])).absolutePath() + "/lib");
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);

    QTranslator translator;
    if (translator.load("ru_RU", QCoreApplication::applicationDirPath() + "/../translations/"))
        app.installTranslator(&translator);

    QMainWindow window;
    window.setWindowTitle("Tessarin.Client");
    window.resize(1024, 768);
    window.show();
    return app.exec();
}
