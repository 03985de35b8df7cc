// A stand-in for the fingerprint and scanner helper programs, built under
// both programs' names. It does what the file "helper-script.json" in the
// temporary folder (TMPDIR) tells it:
//   "listenDelay": ms before its server opens (default 0);
//   "noListen": true, it never opens one;
//   "read": false, it never reads what the client writes;
//   "replies": for the n-th complete request, a list of chunks
//       {"hex": bytes to write, "delay": ms after the previous chunk},
//       optionally ended by {"close": true} (drop the connection) or
//       {"exit": true} (end the program).
// Every start appends a line to "helper-starts.log", every byte received
// goes to "helper-received.bin", both in the temporary folder. It ends by
// itself after a minute.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QtEndian>

namespace {

QString tempFile(const QString &name)
{
    return QDir::tempPath() + QLatin1Char('/') + name;
}

void append(const QString &name, const QByteArray &bytes)
{
    QFile file(tempFile(name));
    if (file.open(QIODevice::Append))
        file.write(bytes);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool scanner = QCoreApplication::applicationFilePath().endsWith(QLatin1String("QTwainServer.exe"));
    const QString serverName =
        scanner ? QStringLiteral("TessarinTwainServer") : QStringLiteral("TessarinFingerPrintServer");
    QJsonObject script;
    {
        QFile file(tempFile(QStringLiteral("helper-script.json")));
        if (file.open(QIODevice::ReadOnly))
            script = QJsonDocument::fromJson(file.readAll()).object();
    }
    append(QStringLiteral("helper-starts.log"), QCoreApplication::applicationFilePath().toUtf8() + '\n');
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);

    QLocalServer server;
    QByteArray buffer;
    int requests = 0;
    const QJsonArray replies = script.value(QStringLiteral("replies")).toArray();
    const bool reading = script.value(QStringLiteral("read")).toBool(true);

    auto answer = [&](QLocalSocket *socket, const QJsonArray &chunks) {
        int at = 0;
        for (const QJsonValue &value : chunks) {
            const QJsonObject chunk = value.toObject();
            at += chunk.value(QStringLiteral("delay")).toInt();
            QTimer::singleShot(at, socket, [socket, chunk] {
                if (chunk.value(QStringLiteral("close")).toBool()) {
                    socket->disconnectFromServer();
                } else if (chunk.value(QStringLiteral("exit")).toBool()) {
                    socket->flush();
                    QCoreApplication::exit(0);
                } else {
                    socket->write(QByteArray::fromHex(chunk.value(QStringLiteral("hex")).toString().toLatin1()));
                    socket->flush();
                }
            });
        }
    };

    QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
        QLocalSocket *socket = server.nextPendingConnection();
        if (!reading) {
            socket->setReadBufferSize(1); // what the client writes stays in the socket
            return;
        }
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [&, socket] {
            const QByteArray bytes = socket->readAll();
            append(QStringLiteral("helper-received.bin"), bytes);
            buffer += bytes;
            // A request: "TSK", a length, then (scanner) a command byte and the block.
            while (buffer.size() >= 7 && buffer.startsWith("TSK")) {
                const qint64 length = qFromBigEndian<quint32>(buffer.constData() + 3);
                const qint64 size = length + (scanner ? 8 : 7);
                if (buffer.size() < size)
                    break;
                buffer.remove(0, int(size));
                if (requests < replies.size())
                    answer(socket, replies.at(requests).toArray());
                ++requests;
            }
        });
    });

    if (!script.value(QStringLiteral("noListen")).toBool()) {
        QTimer::singleShot(script.value(QStringLiteral("listenDelay")).toInt(), &server, [&] {
            QLocalServer::removeServer(serverName);
            server.listen(serverName);
        });
    }
    return app.exec();
}
