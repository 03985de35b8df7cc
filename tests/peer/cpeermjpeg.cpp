/*
 * Streams generated bar-code pictures over HTTP to clients on loopback. start listens on a free
 * port and sets the timer; a connection becomes a client once its request has ended, and each tick
 * encodes one picture and writes the same bytes to every client. The counter moves only while
 * there are clients, so sent() leaves out idle ticks.
 */
#include "cpeermjpeg.h"

#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTcpSocket>

namespace {
constexpr int kBits = 16;
}

CPeerMjpeg::CPeerMjpeg(QObject *parent) : QObject(parent)
{
    connect(&server, &QTcpServer::newConnection, this, &CPeerMjpeg::onNewConnection);
    connect(&timer, &QTimer::timeout, this, &CPeerMjpeg::onTick);
}

// error must point to a string, as both failures write to it. Text that is not valid JSON reads as
// an empty object, so nothing starts and the result is true.
bool CPeerMjpeg::load(const QString &scenarioFile, QString *error)
{
    QFile file(scenarioFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1").arg(scenarioFile);
        return false;
    }
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    if (!root.contains(QLatin1String("mjpeg")))
        return true;
    const QJsonObject mjpeg = root.value(QLatin1String("mjpeg")).toObject();
    if (!start(mjpeg.value(QLatin1String("width")).toInt(320), mjpeg.value(QLatin1String("height")).toInt(240),
            mjpeg.value(QLatin1String("fps")).toInt(5))) {
        *error = QStringLiteral("the Motion-JPEG camera cannot listen: %1").arg(server.errorString());
        return false;
    }
    return true;
}

bool CPeerMjpeg::start(int width, int height, int fps)
{
    // At least 16 wide, so that a bar is never narrower than one pixel.
    pictureWidth = qBound(kBits, width, 4096);
    pictureHeight = qBound(8, height, 4096);
    // A server that already listens keeps its port; a repeated call changes just the size and
    // rate.
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost, 0))
        return false;
    timer.start(1000 / qBound(1, fps, 50));
    return true;
}

QString CPeerMjpeg::url() const
{
    return QStringLiteral("http://127.0.0.1:%1/video.mjpg").arg(server.serverPort());
}

QImage CPeerMjpeg::picture(int number, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    const int bar = width / kBits;
    for (int bit = 0; bit < kBits; ++bit) {
        // The highest bit comes first: 5 paints bars 13 and 15 black, counted from 0. Higher bits
        // are cut off, so 65536 looks like 0.
        const bool set = (number >> (kBits - 1 - bit)) & 1;
        painter.fillRect(bit * bar, height / 4, bar, height / 2, set ? Qt::black : Qt::white);
    }
    return image;
}

void CPeerMjpeg::onNewConnection()
{
    while (QTcpSocket *socket = server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // The request is not looked at beyond its end: every path streams.
            if (clients.contains(socket) || !socket->readAll().contains("\r\n\r\n"))
                return;
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n");
            clients.append(socket);
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // Taken off the list before it is deleted, so that onTick never writes to a deleted
            // socket.
            clients.removeAll(socket);
            socket->deleteLater();
        });
    }
}

void CPeerMjpeg::onTick()
{
    if (clients.isEmpty())
        return;
    ++number;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture(number, pictureWidth, pictureHeight).save(&buffer, "JPEG", 90);
    const QByteArray part = "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: " + QByteArray::number(jpeg.size())
        + "\r\n\r\n" + jpeg + "\r\n";
    for (QTcpSocket *socket : qAsConst(clients))
        socket->write(part);
}
