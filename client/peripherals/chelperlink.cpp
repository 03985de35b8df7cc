/*
 * Runs a helper program and exchanges frames with it over a local socket. start() launches the
 * process; its started signal begins the delay, and the owner answers serverDue by calling
 * connectToServer. Received bytes gather in a buffer from which takeAnswers cuts frames. close()
 * ends both sides and cannot be undone, so each run needs a new link.
 */
#include "chelperlink.h"

#include "peripheralslog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTimer>

CHelperLink::CHelperLink(const QString &program, const QString &serverName, QObject *parent)
    : QObject(parent)
    , program(program)
    , serverName(serverName)
{ }

CHelperLink::~CHelperLink()
{
    close(Ending::Close);
}

QString CHelperLink::programPath(const QString &program)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + program;
}

bool CHelperLink::programExists() const
{
    return QFileInfo(programPath(program)).isFile();
}

void CHelperLink::start()
{
    // Made without a parent, like the process below, so that close() can leave it to deferred
    // deletion even when the link itself is being destroyed.
    socket = new QLocalSocket;
    connect(socket, &QLocalSocket::connected, this, &CHelperLink::connected);
    connect(socket, &QLocalSocket::disconnected, this, &CHelperLink::disconnected);
    connect(socket, &QLocalSocket::readyRead, this, &CHelperLink::readyRead);
    // Only a failed connection counts as refused. Other socket errors, such as the program closing
    // its end, pass without a signal from here.
    connect(socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
        if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError) {
            qCWarning(lcPeripherals).noquote()
                << "CHelperLink: no server" << serverName << "after the start of" << program;
            emit refused();
        }
    });

    delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(connectDelay);
    connect(delay, &QTimer::timeout, this, &CHelperLink::serverDue);

    process = new QProcess;
    // The delay counts from the real start. If the program fails to start, the timer never runs
    // and serverDue is not sent.
    connect(process, &QProcess::started, this, [this] {
        delay->start();
        emit started();
    });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        qCWarning(lcPeripherals).noquote() << "CHelperLink:" << program << "failed:" << error;
        emit processFailed();
    });
    process->start(programPath(program), QStringList(), QIODevice::ReadWrite);
}

void CHelperLink::connectToServer()
{
    // The socket is null before start() and after close().
    if (socket)
        socket->connectToServer(serverName, QIODevice::ReadWrite);
}

bool CHelperLink::send(const QByteArray &frame)
{
    if (!socket)
        return false;
    socket->write(frame);
    // Written means all of it: the wait ends at the first bytes that leave.
    const QDeadlineTimer deadline(writeTimeout);
    // Each wait gets only the time left, so several partial writes together stay within the limit.
    // The minimum of 1 ms covers a deadline that runs out between the check and the call.
    while (socket->bytesToWrite() > 0 && !deadline.hasExpired()) {
        if (!socket->waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
    }
    if (socket->bytesToWrite() == 0)
        return true;
    qCWarning(lcPeripherals).noquote() << "CHelperLink: the request to" << program << "was not written within"
                                       << writeTimeout << "ms";
    return false;
}

QList<HelperAnswer> CHelperLink::takeAnswers(bool all)
{
    QList<HelperAnswer> answers;
    if (!socket)
        return answers;
    // The buffer outlives the call: a frame that came in half stays until the rest arrives.
    buffer += socket->readAll();
    HelperAnswer answer;
    int skipped = 0;
    int oversized = 0;
    while (takeHelperAnswer(buffer, &answer, &skipped, &oversized)) {
        answers.append(answer);
        // Further complete frames stay in the buffer for the next call.
        if (!all)
            break;
    }
    // Reported once after the loop, so a burst of bad data gives one line per kind and call.
    if (oversized > 0)
        qCWarning(lcPeripherals).noquote() << "CHelperLink:" << oversized << "answer frames from" << program
                                           << "announcing more than" << helperAnswerLimit << "bytes refused";
    if (skipped > 0)
        qCWarning(lcPeripherals).noquote() << "CHelperLink:" << skipped << "bytes from" << program
                                           << "before an answer frame dropped";
    return answers;
}

void CHelperLink::close(Ending ending)
{
    if (closed)
        return;
    // Set first, so a second call, including the destructor's, does nothing.
    closed = true;
    if (delay)
        delay->stop();
    if (socket) {
        // Comes before abort(), which makes the socket emit disconnected; the owner would
        // otherwise hear of a closing it asked for.
        disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->close();
        socket->deleteLater();
        socket = nullptr;
    }
    if (process) {
        // Ending the process by force makes it report a crash, which would otherwise go out as
        // processFailed.
        disconnect(process, nullptr, this, nullptr);
        if (ending == Ending::Kill) {
            process->kill();
        } else {
            // QProcess::close() also shuts the channels to the program before it kills it.
            process->close();
        }
        // Waits for the program's end before the object goes, as QProcess asks.
        process->waitForFinished(1000);
        // Deferred, because close() may be running inside a signal of this very process.
        process->deleteLater();
        process = nullptr;
    }
}
