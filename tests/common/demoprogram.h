#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

namespace TestSupport {

// What the tests of the built program share: the standalone peer with the
// demo scenario, started once for a test class, and the program, started with
// an empty /var/lib of its own and logged in as "admin". Both end with it.
class DemoProgram
{
public:
    ~DemoProgram() { end(); }

    // Starts the peer and reads its port. Empty when it listens; otherwise
    // what went wrong, with `skip` set when this machine cannot run the
    // program at all (a built program missing is a failure, not a skip).
    QString startPeer(bool *skip, const QStringList &arguments = { QStringLiteral("--log-calls") });
    // Starts the program (output into `logFile`), logs in, moves the main
    // window to the top left corner, waits until the screen has stopped
    // changing and returns an empty text, or what failed.
    QString startAndLogIn(const QString &logFile);
    // Everything the peer has printed (its logged calls) since the last clear.
    QString peerSaid();
    void clearSaid() { said.clear(); }
    void end();

    QProcess peer;
    QProcess program;
    quint16 port = 0;
    QString mainWindow;

private:
    QString said;
};

} // namespace TestSupport
