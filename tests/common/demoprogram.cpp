#include "demoprogram.h"

#include "testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

namespace TestSupport {

QImage changedScreen(const QImage &before, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    if (!waitFor([&] { return differingPixels(before, screenImage()) > 200; }, milliseconds))
        return QImage();
    return settledScreen(int(qMax<qint64>(1, deadline.remainingTime())));
}

QImage changedArea(const QImage &before, const QRect &area, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QImage last;
    if (!before.isNull()) {
        const QImage old = before.copy(area);
        const int enough = area.width() * area.height() / 50;
        if (!waitFor([&] { return differingPixels(old, (last = screenImage()).copy(area)) > enough; }, milliseconds))
            return QImage();
    } else {
        last = screenImage();
    }
    int still = 1;
    while (still < 3) {
        if (deadline.hasExpired())
            return QImage();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(30);
        const QImage next = screenImage();
        still = differingPixels(last.copy(area), next.copy(area)) <= 20 ? still + 1 : 1;
        last = next;
    }
    return last;
}

bool menuClosed(int milliseconds)
{
    // The pop-up's right edge: a line of the menu's slate grey at x 331 down
    // the whole screen, also while the pop-up slides away.
    const QColor edge(84, 110, 122);
    return waitFor(
        [&] {
            const QImage shot = screenImage();
            int onEdge = 0;
            for (int y = 100; y < 700; y += 10)
                onEdge += closeTo(shot.pixel(331, y), edge, 10) ? 1 : 0;
            return onEdge < 30;
        },
        milliseconds);
}

QString DemoProgram::startPeer(bool *skip, const QStringList &arguments)
{
    *skip = false;
    for (const char *file : { "Tessarin.Client", "tessarin-peer", "tessarin-demo-point" }) {
        if (!QFile::exists(binDir() + "/" + file))
            return QStringLiteral("not built: ") + QLatin1String(file);
    }
    const QString reason = demoProgramSkipReason();
    if (!reason.isEmpty()) {
        *skip = true;
        return reason;
    }
    startDemoPeer(peer, arguments);
    if (!peer.waitForStarted(10000))
        return QStringLiteral("the peer did not start");
    const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QDeadlineTimer deadline(20000);
    while (!peerSaid().contains(listening) && !deadline.hasExpired())
        QTest::qWait(50);
    port = quint16(listening.match(said).captured(1).toUInt());
    return port > 0 ? QString() : QStringLiteral("the peer does not listen: ") + said;
}

QString DemoProgram::startAndLogIn(const QString &logFile)
{
    endProcess(program);
    const QString varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("var-lib-program"));
    QDir(varLib).removeRecursively();
    QDir().mkpath(varLib);
    QFile::remove(logFile);
    said.clear();
    startDemoProgram(program, varLib, port, logFile);
    if (!program.waitForStarted(10000))
        return QStringLiteral("the program did not start");
    const QStringList dialog = waitForWindows(program, QStringLiteral("^Tessarin$"), 30000);
    if (dialog.isEmpty())
        return QStringLiteral("no login window");
    if (!logIn(dialog.first()))
        return QStringLiteral("the login could not be typed");
    const QStringList main = waitForWindows(program, QStringLiteral("^Tessarin\\.Client$"), 60000);
    if (main.isEmpty())
        return QStringLiteral("no main window after the login");
    mainWindow = main.first();
    if (!xdotool({ QStringLiteral("windowmove"), mainWindow, QStringLiteral("0"), QStringLiteral("0") }))
        return QStringLiteral("the main window could not be moved");
    // The first click must find the main window drawn where it was moved to,
    // not a screen still being filled.
    if (settledScreen(30000).isNull())
        return QStringLiteral("the screen kept changing after the login");
    return QString();
}

QString DemoProgram::peerSaid()
{
    said += QString::fromUtf8(peer.readAllStandardOutput());
    return said;
}

void DemoProgram::end()
{
    for (QProcess *process : { &program, &peer })
        endProcess(*process);
}

} // namespace TestSupport
