/*
 * Runs the test suites one after another in a single process and returns the sum of their results
 * as the exit code. The program also serves as its own helper process: a first argument asking for
 * a settings read or write runs just that step and returns before any suite starts.
 */
#include <QApplication>
#include <QStringList>

int runSettingsTests(int argc, char **argv);
int settingsReadBack(const QStringList &arguments);
int settingsWriteByHand();
int runLogTests(int argc, char **argv);
int runScreenWidgetTests(int argc, char **argv);
int runMessageWidgetTests(int argc, char **argv);
int runMenuButtonTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);

    // A second run of this program reads the settings store as a restarted
    // client would (see TestSettings::survivesRestart).
    const QStringList arguments = app.arguments();
    // The size check keeps at(1) in range when the program is started without arguments.
    if (arguments.size() > 1 && arguments.at(1) == "--read-setting")
        return settingsReadBack(arguments.mid(2));
    if (arguments.size() > 1 && arguments.at(1) == "--write-setting")
        return settingsWriteByHand();

    int failures = 0;
    failures += runSettingsTests(argc, argv);
    failures += runLogTests(argc, argv);
    failures += runScreenWidgetTests(argc, argv);
    failures += runMessageWidgetTests(argc, argv);
    failures += runMenuButtonTests(argc, argv);
    return failures;
}
