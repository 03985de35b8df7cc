#pragma once
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

namespace TestSupport {

// The first screen once it has shown a change from `before` (a grab taken
// before a click: the program has reacted to it) and then stopped changing;
// empty when neither happened within `milliseconds`.
QImage changedScreen(const QImage &before, int milliseconds = 20000);
// The same for one area of the screen, where the rest of it may keep
// changing (a page that plays video): the first screen once the area has
// shown a change in more than 2 % of its pixels from `before` (none asked
// when `before` is null) and then stayed the same in three grabs in a row.
QImage changedArea(const QImage &before, const QRect &area, int milliseconds = 20000);
// Whether the pop-up of a category of the main window's menu (at the top
// left corner) has closed within the time: its right edge is gone.
bool menuClosed(int milliseconds = 20000);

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
