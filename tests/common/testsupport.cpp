/*
 * Measures images, runs outside programs and waits for conditions on behalf of the tests. Folders
 * and program paths come from environment variables, which have to be set before the helpers that
 * read them are called. Starting the demo program combines several of them: a private mount
 * namespace, prepared data and a log file, after which xdotool finds the windows and types the
 * login. The waits poll against a deadline, and waitFor and settledScreen process this process's
 * events between tries.
 */
#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QProcessEnvironment>
#include <QQuickWindow>
#include <QSettings>
#include <QSqlDatabase>
#include <QWidget>

#include <unistd.h>

namespace TestSupport {

QMap<int, QVector<QVector<QVariant>>> rowsByServer(const QString &rowsJson, const QStringList &fields)
{
    QMap<int, QVector<QVector<QVariant>>> perServer;
    for (const QJsonValue &value : QJsonDocument::fromJson(rowsJson.toUtf8()).array()) {
        const QVariantMap row = value.toObject().toVariantMap();
        QVector<QVariant> values;
        for (const QString &field : fields) {
            // A field that the row lacks becomes an invalid QVariant, so each value keeps the
            // index of its field name.
            QVariant held = row.value(field);
            // JSON numbers arrive as doubles. Whole ones are turned into int, so 3.0 is held as 3
            // while 2.5 stays a double.
            if (held.userType() == QMetaType::Double && held.toDouble() == double(held.toInt()))
                held = held.toInt();
            values.append(held);
        }
        // A row that names no server counts for server 1.
        perServer[row.value("server", 1).toInt()].append(values);
    }
    return perServer;
}

QString outputDir(const QString &area)
{
    QString root = qEnvironmentVariable("TESSARIN_TEST_OUTPUT");
    if (root.isEmpty())
        root = QDir::currentPath() + "/test-output";
    const QString dir = root + "/" + area;
    QDir().mkpath(dir);
    return dir;
}

static QImage save(const QImage &image, const QString &area, const QString &name)
{
    image.save(outputDir(area) + "/" + name + ".png");
    return image;
}

QImage grab(QWidget *widget, const QString &area, const QString &name)
{
    return save(widget->grab().toImage(), area, name);
}

QImage grab(QQuickWindow *window, const QString &area, const QString &name)
{
    return save(window->grabWindow(), area, name);
}

bool closeTo(QRgb pixel, const QColor &colour, int tolerance)
{
    // Each channel is judged by itself: against white with a tolerance of 12, a channel of 243
    // still passes and 242 does not.
    return qAbs(qRed(pixel) - colour.red()) <= tolerance && qAbs(qGreen(pixel) - colour.green()) <= tolerance
        && qAbs(qBlue(pixel) - colour.blue()) <= tolerance;
}

double colourShare(const QImage &image, const QColor &colour, int tolerance)
{
    if (image.isNull())
        return 0;
    // Brought to 32 bits a pixel, so that a scan line can be read as an array of QRgb whatever
    // format the image had.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 hits = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (closeTo(line[x], colour, tolerance))
                ++hits;
    }
    // The 64-bit product cannot overflow as an int might, and the null check above rules out a
    // division by zero.
    return double(hits) / (qint64(argb.width()) * argb.height());
}

QVector<int> inkRows(const QImage &image, const QColor &colour, int tolerance)
{
    QVector<int> rows;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (closeTo(line[x], colour, tolerance)) {
                rows.append(y);
                // One matching pixel is enough. Each row is listed once and in ascending order,
                // which bandCentres() and bands() rely on.
                break;
            }
    }
    return rows;
}

QVector<int> bandCentres(const QVector<int> &rows)
{
    QVector<int> centres;
    int i = 0;
    while (i < rows.size()) {
        int j = i;
        // Extends the run while the row numbers follow each other. Rows 4, 5, 6 and 10 give the
        // centres 5 and 10; a run of even length rounds down, so 4 and 5 give 4.
        while (j + 1 < rows.size() && rows.at(j + 1) == rows.at(j) + 1)
            ++j;
        centres.append((rows.at(i) + rows.at(j)) / 2);
        i = j + 1;
    }
    return centres;
}

int lineColumn(const QImage &image, const QColor &colour, int length, int fromX)
{
    for (int x = fromX; x < image.width(); ++x) {
        int run = 0;
        for (int y = 0; y < image.height(); ++y) {
            // A pixel of another colour sets the run back to 0, so only an unbroken vertical line
            // of the full length counts.
            run = closeTo(image.pixel(x, y), colour, 6) ? run + 1 : 0;
            if (run >= length)
                return x;
        }
    }
    return -1;
}

bool clickScreen(int x, int y)
{
    return xdotool({ "mousemove", "--screen", "0", QString::number(x), QString::number(y), "click", "1" });
}

int bands(const QVector<int> &rows)
{
    int count = 0;
    // A band begins at the first row and after each gap: 4, 5, 6 and 10 make two bands.
    for (int i = 0; i < rows.size(); ++i)
        if (i == 0 || rows.at(i) > rows.at(i - 1) + 1)
            ++count;
    return count;
}

void useTestSystemScope()
{
    const QString dir = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("system-scope"));
    QDir().mkpath(dir);
    // QSettings objects that already exist keep their old path, so this has to run before the code
    // under test creates its own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, dir);
}

void closeDatabase()
{
    const QString name = QString::fromLatin1(QSqlDatabase::defaultConnection);
    if (!QSqlDatabase::contains(name))
        return;
    // The handle is a temporary that is gone by the end of this statement; removeDatabase() warns
    // when a connection is still in use.
    QSqlDatabase::database(name).close();
    QSqlDatabase::removeDatabase(name);
}

QString binDir()
{
    return qEnvironmentVariable("TESSARIN_BUILD_BIN");
}

QString sourceDir()
{
    return qEnvironmentVariable("TESSARIN_SOURCE_DIR");
}

QStringList namespaceArguments()
{
    QStringList arguments { "--mount", "--propagation", "private" };
    // An ordinary user may create a mount namespace only together with a user namespace that maps
    // them to root; root needs no mapping.
    if (::geteuid() != 0)
        arguments.prepend("--map-root-user");
    return arguments;
}

bool xdotool(const QStringList &arguments, QString *output)
{
    QProcess tool;
    tool.start("xdotool", arguments);
    // Also false when the tool could not be started, which is how demoProgramSkipReason() notices
    // that it is missing.
    if (!tool.waitForFinished(10000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}


QString certificatesDir()
{
    return QDir(binDir()).filePath(QStringLiteral("../test-certs"));
}

QString demoProgramSkipReason()
{
    // The driver plug-in is looked for in the build's own lib folder, so the path has to be added
    // before the driver is asked for.
    QCoreApplication::addLibraryPath(binDir() + "/lib");
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("VAULTBASE")))
        return QStringLiteral("The VAULTBASE driver plug-in is not built; the program has no database to log in against");
    QString unused;
    if (!xdotool({ "version" }, &unused))
        return QStringLiteral("xdotool is not installed");
    // Tries the same namespace arguments that the program will be started with. If unshare itself
    // is missing, the result is negative and also counts as unavailable.
    if (QProcess::execute(QStringLiteral("unshare"), namespaceArguments() + QStringList { "true" }) != 0)
        return QStringLiteral("mount namespaces are not available here; the program cannot be given a private /var/lib");
    return QString();
}

RussianTranslation::RussianTranslation()
{
    // When the file does not load, nothing is installed and the texts stay untranslated.
    if (translator.load(QStringLiteral("ru_RU"), binDir() + QStringLiteral("/../translations/")))
        installed = QCoreApplication::installTranslator(&translator);
}

RussianTranslation::~RussianTranslation()
{
    if (installed)
        QCoreApplication::removeTranslator(&translator);
}

void showDebugLines(const QString &rules)
{
    QLoggingCategory::setFilterRules(rules);
}

QProcessEnvironment debugLinesEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Rules set with showDebugLines() reach only this process; a child process has to get them
    // through its environment.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("tessarin.*.debug=true"));
    return environment;
}

QString demoPeerProgram()
{
    return qEnvironmentVariable("TESSARIN_DEMO_PEER", binDir() + "/tessarin-peer");
}

void startDemoPeer(QProcess &peer, const QStringList &extraArguments)
{
    peer.setProgram(demoPeerProgram());
    peer.setArguments(QStringList { "--scenario", sourceDir() + "/tests/demo/demo-scenario.json", "--certificate",
                          certificatesDir() + "/server.pem", "--key", certificatesDir() + "/server.key", "--port", "0" }
        + extraArguments);
    peer.start();
}

void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // The process gets ten seconds to shut down by itself before it is killed. The second wait
    // lets QProcess notice the end, so the object can be started again.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

void startDemoProgram(QProcess &program, const QString &varLib, quint16 port, const QString &logFile)
{
    program.setProgram(QStringLiteral("unshare"));
    // The values reach the shell as $0 to $5 and not as command text, so a space in a path does
    // not split it. The shell mounts `varLib` over /var/lib inside the namespace, runs
    // tessarin-demo-point to its end and starts the program only if both succeeded. Because of
    // `exec` the program keeps the process id that QProcess knows, which windowsOf() searches by
    // and endProcess() signals.
    program.setArguments(namespaceArguments()
        + QStringList { "sh", "-c",
              "mount --bind \"$0\" /var/lib && \"$1\" --port \"$2\" --scenario \"$3\" --trust \"$4\" && exec \"$5\"",
              varLib, binDir() + "/tessarin-demo-point", QString::number(port),
              sourceDir() + "/tests/demo/demo-scenario.json", certificatesDir() + "/ca.pem",
              binDir() + "/Tessarin.Client" });
    program.setProcessEnvironment(debugLinesEnvironment());
    program.setStandardOutputFile(logFile);
    // Append keeps the opening for standard error from emptying the file that standard output also
    // writes to.
    program.setStandardErrorFile(logFile, QIODevice::Append);
    program.start();
}

QStringList windowsOf(const QProcess &program, const QString &name)
{
    QString found;
    // With `--all` a window has to match the process id and the name; by default one of them would
    // do. The result is ignored because a search without a hit simply leaves `found` empty.
    xdotool({ "search", "--all", "--onlyvisible", "--pid", QString::number(program.processId()), "--name", name },
        &found);
    return found.split('\n', Qt::SkipEmptyParts);
}

QStringList waitForWindows(const QProcess &program, const QString &name, int timeout)
{
    QDeadlineTimer deadline(timeout);
    // Looked for once before the loop, so even a timeout of 0 finds a window that is already
    // there.
    QStringList found = windowsOf(program, name);
    while (found.isEmpty() && !deadline.hasExpired()) {
        QTest::qWait(100);
        found = windowsOf(program, name);
    }
    return found;
}

bool logIn(const QString &loginWindow)
{
    // Only the first step names the window; the later keys go to whichever window has the focus. A
    // failed step stops the rest. True means that the keys were sent, not that the login was
    // accepted.
    return xdotool({ "windowfocus", loginWindow, "type", "--delay", "20", "admin" }) && xdotool({ "key", "Tab" })
        && xdotool({ "type", "--delay", "20", "vorpe" }) && xdotool({ "key", "Return" });
}

bool waitFor(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    // The condition is asked before the clock, so it is tried at least once and still counts if it
    // comes true during the last pause.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Lets sockets, timers and windows of this process make progress; without it a condition
        // that depends on them would not come true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

QImage screenImage()
{
    // Window 0 stands for the whole screen. A QGuiApplication with at least one screen has to
    // exist.
    return QGuiApplication::screens().first()->grabWindow(0).toImage();
}

int differingPixels(const QImage &a, const QImage &b)
{
    // Images of different size count as wholly different: a null image against one of 1280 by 720
    // gives 921600. The loops below can therefore rely on equal sizes.
    if (a.size() != b.size())
        return qMax(a.width() * a.height(), b.width() * b.height());
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb *left = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const QRgb *right = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        // The mask leaves out the top byte, which carries no colour in this format.
        for (int column = 0; column < x.width(); ++column)
            differing += (left[column] & 0xffffff) != (right[column] & 0xffffff);
    }
    return differing;
}

QImage settledScreen(int milliseconds, int stillGrabs, int noise)
{
    QDeadlineTimer deadline(milliseconds);
    QImage last = screenImage();
    // The first grab already counts, so a `stillGrabs` of 3 takes two quiet comparisons in a row.
    int still = 1;
    while (still < stillGrabs) {
        if (deadline.hasExpired())
            return QImage();
        // One pass of this process's loop between grabs: the grab itself is
        // a round trip to the X server, which has drawn what reached it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(30);
        const QImage next = screenImage();
        // Each grab is compared with the one just before it, so a slow drift that stays within
        // `noise` at every step still counts as settled.
        still = differingPixels(last, next) <= noise ? still + 1 : 1;
        last = next;
    }
    return last;
}

} // namespace TestSupport
