/*
 * Runs the seven test suites one after another in one process under a single QGuiApplication. A
 * suite that fails does not stop the next one, and the sum of their results becomes the exit
 * status.
 */
#include <QFont>
#include <QGuiApplication>

int runEngineTests(int argc, char **argv);
int runLayoutTests(int argc, char **argv);
int runBlockTests(int argc, char **argv);
int runViewTests(int argc, char **argv);
int runOutputTests(int argc, char **argv);
int runBrowserTests(int argc, char **argv);
int runChartTests(int argc, char **argv);

int main(int argc, char **argv)
{
    // Has to exist before the font is set or measured.
    QGuiApplication app(argc, argv);
    // The blocks measure with the default font; pin it so every machine measures alike.
    QGuiApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    int failures = 0;
    failures += runEngineTests(argc, argv);
    failures += runLayoutTests(argc, argv);
    failures += runBlockTests(argc, argv);
    failures += runViewTests(argc, argv);
    failures += runOutputTests(argc, argv);
    failures += runBrowserTests(argc, argv);
    failures += runChartTests(argc, argv);
    return failures;
}
