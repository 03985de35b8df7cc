#pragma once
#include "helperframes.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QLocalSocket;
class QProcess;
class QTimer;

// One run of a helper program and the local socket to it: the program is
// started without arguments, `serverDue` follows 1000 ms after it has started
// (time for it to open its server), and the socket then connects to the
// program's server name. Answers are cut from the received bytes as "ASW"
// frames. Closing disconnects every handler, so nothing of a closed link
// reaches its client; the process and socket are released later.
class CHelperLink : public QObject
{
    Q_OBJECT
public:
    enum class Ending { Close, Kill };

    static constexpr int connectDelay = 1000;
    static constexpr int writeTimeout = 1000;

    // `program` relative to the directory of the running client.
    CHelperLink(const QString &program, const QString &serverName, QObject *parent = nullptr);
    ~CHelperLink() override;

    static QString programPath(const QString &program);
    bool programExists() const;

    void start();
    void connectToServer();
    // Writes the frame and waits up to `writeTimeout` for it to leave.
    bool send(const QByteArray &frame);
    // Appends what the socket holds to the receive buffer and takes the
    // complete answers off it: all of them, or only the first.
    QList<HelperAnswer> takeAnswers(bool all);
    void close(Ending ending);
    bool isOpen() const { return !closed; }

signals:
    void started();
    void serverDue();
    void connected();
    void disconnected();
    // The program is missing, failed to start or crashed.
    void processFailed();
    // The socket found no server, or the server refused it.
    void refused();
    void readyRead();

private:
    const QString program;
    const QString serverName;
    QProcess *process = nullptr;
    QLocalSocket *socket = nullptr;
    QTimer *delay = nullptr;
    QByteArray buffer;
    bool closed = false;
};
