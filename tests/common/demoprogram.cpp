/*
 * Runs the peer and the program as two child processes and takes the program through its login
 * with xdotool. The peer has to be started first, because the port it prints is the one the
 * program is given. Failures come back as text, and an empty string means success. The peer's
 * output gathers in one buffer, which a new login empties.
 */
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

QString DemoProgram::startPeer(bool *skip, const QStringList &arguments)
{
    *skip = false;
    // Checked before the skip reason, so that a missing build product leaves `skip` false.
    for (const QString &file : { binDir() + "/Tessarin.Client", demoPeerProgram(), binDir() + "/tessarin-demo-point" }) {
        if (!QFile::exists(file))
            return QStringLiteral("not built: ") + file;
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
    // Without a match the captured text is empty and converts to 0, which the next line reports as
    // not listening.
    port = quint16(listening.match(said).captured(1).toUInt());
    return port > 0 ? QString() : QStringLiteral("the peer does not listen: ") + said;
}

QString DemoProgram::startAndLogIn(const QString &logFile)
{
    endProcess(program);
    const QString varLib = QDir(qEnvironmentVariable("TESSARIN_TEST_DATA_DIR")).filePath(QStringLiteral("var-lib-program"));
    // Emptied on each start, so nothing stored by an earlier login is carried over.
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
    // Each read hands out only what is new. Adding it to the buffer makes a line that arrived in
    // two parts whole again.
    said += QString::fromUtf8(peer.readAllStandardOutput());
    return said;
}

void DemoProgram::end()
{
    // The program ends first, so the peer is still there while it shuts down.
    for (QProcess *process : { &program, &peer })
        endProcess(*process);
}

} // namespace TestSupport
