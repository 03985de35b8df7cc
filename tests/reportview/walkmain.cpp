#include <QFont>
#include <QGuiApplication>

int runEngineTests(int argc, char **argv);
int runLayoutTests(int argc, char **argv);
int runBrowserTests(int argc, char **argv);

// The engine's build and layout and the browser's threads, with the report model and the engine
// compiled under AddressSanitizer.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    return runEngineTests(argc, argv) + runLayoutTests(argc, argv) + runBrowserTests(argc, argv);
}
