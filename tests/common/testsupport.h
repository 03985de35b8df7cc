#pragma once
#include <QColor>
#include <QMap>
#include <QVariant>
#include <QImage>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <type_traits>

class QProcess;
class QQuickWindow;
class QWidget;

namespace TestSupport {

// Folder under the build tree where tests leave what they grabbed and made.
QString outputDir(const QString &area);

// Runs the event loop until the condition holds; false when it did not
// within the time.
bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000);

// What the first screen shows (the X server's whole screen, for the tests of
// the built program).
QImage screenImage();

// The first screen once what it shows has stopped changing: grabs until
// `stillGrabs` grabs in a row differ from each other in at most `noise` pixels
// (a blinking text cursor, a busy indicator). A program that draws after a
// click, a push or a reply has drawn it once two or three of its frames
// passed unchanged. Empty when the screen kept changing for `milliseconds`.
QImage settledScreen(int milliseconds = 15000, int stillGrabs = 3, int noise = 200);

// The number of pixels in which two images of one size differ (all of them
// when the sizes differ).
int differingPixels(const QImage &a, const QImage &b);

// Grabs what a widget or a Qt Quick window shows, saves it as
// <outputDir(area)>/<name>.png and returns the image.
QImage grab(QWidget *widget, const QString &area, const QString &name);
QImage grab(QQuickWindow *window, const QString &area, const QString &name);

// Whether a pixel is within `tolerance` of `colour` in each channel.
bool closeTo(QRgb pixel, const QColor &colour, int tolerance);

// Share (0..1) of the image's pixels within `tolerance` of `colour` per channel.
double colourShare(const QImage &image, const QColor &colour, int tolerance = 8);

// Rows of the image holding at least one pixel within `tolerance` of `colour`.
QVector<int> inkRows(const QImage &image, const QColor &colour, int tolerance);

// Number of separate runs of consecutive rows: lines of text.
int bands(const QVector<int> &rows);
// The first column, from `fromX` on, in which the colour makes a vertical
// line of at least `length` pixels; -1 when there is none.
int lineColumn(const QImage &image, const QColor &colour, int length, int fromX = 0);
// The middle row of each run of consecutive rows.
QVector<int> bandCentres(const QVector<int> &rows);

// Points the system scope of the settings store at the folder "system-scope"
// of the running test (never /etc/xdg).
void useTestSystemScope();

// Closes the default SQL connection and removes it, when there is one.
void closeDatabase();

// Directory of the built program (bin/ of the build tree).
QString binDir();
// The built Russian translation (translations/ru_RU.qm beside bin/) installed
// for the guard's life, as the program loads it: screenshots show what an
// operator sees.
class RussianTranslation
{
public:
    RussianTranslation();
    ~RussianTranslation();
    bool loaded() const { return installed; }

private:
    QTranslator translator;
    bool installed = false;
};
// The client's debug lines are off unless asked for: a test that reads them
// turns them on, in its own process or in the programs it starts.
void showDebugLines(const QString &rules = QStringLiteral("tessarin.*.debug=true"));
QProcessEnvironment debugLinesEnvironment();
// Directory of the source tree.
QString sourceDir();

// Arguments of `unshare` that give a program a mount namespace of its own
// (mapping the user to root when the test does not run as root).
QStringList namespaceArguments();
// Runs xdotool; true when it ended normally with code 0. Its output, trimmed,
// goes to `output` when given.
bool xdotool(const QStringList &arguments, QString *output = nullptr);
// Moves the pointer of X screen 0 to the point and clicks the first button.
bool clickScreen(int x, int y);

// The test certificates the build makes (server.pem, server.key, ca.pem).
QString certificatesDir();
// Why the built program cannot be driven here (no VAULTBASE driver, no
// xdotool, no mount namespaces); empty when it can. Adds bin/lib to the
// library path for the driver check.
QString demoProgramSkipReason();
// Starts bin/tessarin-peer with the demo scenario and the test certificates
// on a free port, with the extra arguments.
// The standalone peer the program tests start: tessarin-peer of the build, or
// the program TESSARIN_DEMO_PEER names (the peer under AddressSanitizer).
QString demoPeerProgram();
void startDemoPeer(QProcess &peer, const QStringList &extraArguments = QStringList());
// Terminates a process that still runs, or kills it when it does not end.
void endProcess(QProcess &process);
// Starts bin/Tessarin.Client in a mount namespace of its own in which the
// empty folder `varLib` stands in for /var/lib, after the demo tool gave the
// operator "admin" a connection point to the peer on `port` with the demo
// scenario and made the client trust the test authority. The program's
// output goes to `logFile`.
void startDemoProgram(QProcess &program, const QString &varLib, quint16 port, const QString &logFile);
// The visible windows of a process whose title matches `name`, by X id.
QStringList windowsOf(const QProcess &program, const QString &name);
// windowsOf() asked again until it finds a window or `timeout` ms have passed.
// (A QTRY_ macro around windowsOf() evaluates it once more after success, and
// a window being mapped again in between reads as missing.)
QStringList waitForWindows(const QProcess &program, const QString &name, int timeout);
// Types the operator "admin" and the password into the login window.
bool logIn(const QString &loginWindow);

// A JSON array of row objects as a select reply's rows, grouped by each row's
// "server" (1 when missing): the values of the fields in order, whole numbers
// as integers.
QMap<int, QVector<QVector<QVariant>>> rowsByServer(const QString &rowsJson, const QStringList &fields);

// Runs several test classes in one executable, one after the other; the
// result is non-zero when any of them failed.
template<typename... Tests>
int runTests(int argc, char *argv[])
{
    int status = 0;
    // Each test object lives only while it runs.
    auto run = [&](auto *type) {
        std::remove_pointer_t<decltype(type)> test;
        status |= QTest::qExec(&test, argc, argv);
    };
    (run(static_cast<Tests *>(nullptr)), ...);
    return status;
}

} // namespace TestSupport
