#include <QFont>
#include <QGuiApplication>

int runEngineTests(int argc, char **argv);
int runLayoutTests(int argc, char **argv);

// The engine's build and layout, with the report model and the engine
// compiled under AddressSanitizer.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    return runEngineTests(argc, argv) + runLayoutTests(argc, argv);
}
