#include "cmjpgplayer.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkReply>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

QByteArray jpeg(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

const QByteArray soi("\xFF\xD8", 2);
const QByteArray eoi("\xFF\xD9", 2);

// A one-shot HTTP server on loopback: answers the first GET (the first after
// expectRequest()) with `head` and then writes the parts it is given to the
// connections still open.
class StreamServer : public QObject
{
public:
    StreamServer()
    {
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = server.nextPendingConnection();
            clients.append(socket);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                request += socket->readAll();
                if (!request.contains("\r\n\r\n") || answered)
                    return;
                answered = true;
                socket->write(head);
                socket->flush();
            });
        });
    }
    QString url(const QString &path = "/video.mjpg") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path);
    }
    void send(const QByteArray &bytes)
    {
        for (QTcpSocket *socket : qAsConst(clients)) {
            if (socket->state() != QAbstractSocket::ConnectedState)
                continue;
            socket->write(bytes);
            socket->flush();
        }
    }
    // Closes the connections after what was sent: the client's download
    // ends after it has had every byte before.
    void end()
    {
        for (QTcpSocket *socket : qAsConst(clients))
            socket->disconnectFromHost();
    }
    void expectRequest()
    {
        request.clear();
        answered = false;
    }
    bool allClosed() const
    {
        return std::all_of(clients.cbegin(), clients.cend(),
            [](const QTcpSocket *socket) { return socket->state() == QAbstractSocket::UnconnectedState; });
    }
    static QByteArray part(const QByteArray &picture)
    {
        return "--frame\r\nContent-Type: image/jpeg\r\nContent-Length: "
            + QByteArray::number(picture.size()) + "\r\n\r\n" + picture + "\r\n";
    }

    QTcpServer server;
    QList<QTcpSocket *> clients;
    QByteArray request;
    bool answered = false;
    QByteArray head = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n";
};

// The player's running download (the one its last setSource() started).
QNetworkReply *download(CMJPGPlayer &player)
{
    const QList<QNetworkReply *> replies = player.findChildren<QNetworkReply *>();
    for (QNetworkReply *reply : replies) {
        if (reply->isOpen())
            return reply;
    }
    return nullptr;
}

QImage render(CMJPGPlayer &player)
{
    QImage canvas(int(player.width()), int(player.height()), QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    player.paint(&painter);
    painter.end();
    return canvas;
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24
        && a.alpha() == 255;
}

} // namespace

class TestMjpgPlayer : public QObject
{
    Q_OBJECT
private slots:
    void cutter_data();
    void cutter();
    void cutterUnboundedStart();
    void initialState();
    void streamPlays();
    void pausedAndStoppedDropData();
    void badStreamsShowNothing_data();
    void badStreamsShowNothing();
};

void TestMjpgPlayer::cutter_data()
{
    QTest::addColumn<QByteArray>("before");   // buffer before the read
    QTest::addColumn<QByteArray>("data");     // the read
    QTest::addColumn<QByteArray>("picture");  // expected newest picture
    QTest::addColumn<QByteArray>("rest");     // expected buffer afterwards

    const QByteArray a = soi + "aa" + eoi;
    const QByteArray b = soi + "bbb" + eoi;
    const QByteArray c = soi + "c" + eoi;
    QTest::newRow("three pictures in one read give the third")
        << QByteArray() << QByteArray("--x\r\n" + a + "\r\n--x\r\n" + b + "--x" + c + "\r\n") << c
        << QByteArray();   // the "\r\n" left has no start marker
    QTest::newRow("a partial picture is kept")
        << QByteArray() << QByteArray("hdr" + a + "--x" + soi + "part") << a << QByteArray("--x" + soi + "part");
    QTest::newRow("the kept part completes on the next read")
        << QByteArray("--x" + soi + "pa") << QByteArray("rt" + eoi + "tail") << QByteArray(soi + "part" + eoi)
        << QByteArray();
    QTest::newRow("text only empties") << QByteArray("old text") << QByteArray("Content-Type: text/plain\r\n")
                                       << QByteArray() << QByteArray();
    QTest::newRow("an end marker before the start")
        << QByteArray() << QByteArray("x" + eoi + "y" + soi + "z" + eoi) << QByteArray(soi + "z" + eoi)
        << QByteArray();
    QTest::newRow("an end marker without a start empties")
        << QByteArray() << QByteArray("x" + eoi + "y") << QByteArray() << QByteArray();
    // A picture whose header carries a thumbnail is cut at the thumbnail's end.
    QTest::newRow("a thumbnail")
        << QByteArray() << QByteArray(soi + "exif" + soi + "thumb" + eoi + "main" + eoi)
        << QByteArray(soi + "exif" + soi + "thumb" + eoi) << QByteArray();
    QTest::newRow("an empty read changes nothing")
        << QByteArray(soi + "x") << QByteArray() << QByteArray() << QByteArray(soi + "x");
}

void TestMjpgPlayer::cutter()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, picture);
    QFETCH(QByteArray, rest);
    QByteArray buffer = before;
    QCOMPARE(cutMjpgPictures(buffer, data), picture);
    QCOMPARE(buffer, rest);
}

void TestMjpgPlayer::cutterUnboundedStart()
{
    // 10 MiB after a start marker, in 64 KiB reads, never hold more than the bound.
    QByteArray buffer;
    QByteArray chunk(64 * 1024, 'x');
    cutMjpgPictures(buffer, soi, kMjpgBufferLimit);
    int largest = 0;
    for (int read = 0; read < 160; ++read) {
        QVERIFY(cutMjpgPictures(buffer, chunk, kMjpgBufferLimit).isEmpty());
        largest = qMax(largest, buffer.size());
    }
    QVERIFY(largest <= kMjpgBufferLimit);
    // After the drop the stream recovers with the next whole picture.
    const QByteArray next = soi + "next" + eoi;
    QCOMPARE(cutMjpgPictures(buffer, "tail" + next), next);
}

void TestMjpgPlayer::initialState()
{
    CMJPGPlayer player;
    QCOMPARE(player.state(), 0);
    QCOMPARE(player.source(), QString());
    player.setSize(QSizeF(40.7, 30.2));
    player.stop();
    QCOMPARE(player.frameWidth(), 40);
    QCOMPARE(player.frameHeight(), 30);
    QCOMPARE(player.picture().size(), QSize(40, 30));
    QCOMPARE(player.picture().toImage().pixelColor(5, 5).alpha(), 0);
}

void TestMjpgPlayer::streamPlays()
{
    StreamServer server;
    CMJPGPlayer player;
    player.setSize(QSizeF(200, 200));
    QSignalSpy resized(&player, &CMJPGPlayer::sizeChanged);

    player.setSource(server.url());
    QCOMPARE(player.source(), server.url());
    QCOMPARE(player.state(), 0);   // setSource leaves the player stopped
    QTRY_VERIFY(server.answered);
    QVERIFY(server.request.startsWith("GET /video.mjpg "));
    QNetworkReply *reply = download(player);
    QVERIFY(reply);
    // Connected after the player's own handler: each one counted has been read by it.
    QSignalSpy reads(reply, &QNetworkReply::readyRead);
    player.play();
    QCOMPARE(player.state(), 1);

    // Two pictures in one write: only the second (blue, 100 x 50) is shown.
    server.send(StreamServer::part(jpeg({80, 80}, Qt::red)) + StreamServer::part(jpeg({100, 50}, Qt::blue)));
    QTRY_COMPARE(player.frameWidth(), 100);
    QCOMPARE(player.frameHeight(), 50);
    QVERIFY(resized.count() >= 1);

    // Fitted into 200 x 200 keeping 2:1: 200 x 100 at y = 50.
    QImage shown = render(player);
    QVERIFY(near(shown.pixelColor(100, 100), Qt::blue));
    QVERIFY(near(shown.pixelColor(2, 52), Qt::blue));
    QCOMPARE(shown.pixelColor(100, 45).alpha(), 0);
    QCOMPARE(shown.pixelColor(100, 155).alpha(), 0);

    // A picture split over two writes is shown once it completes.
    const QByteArray green = StreamServer::part(jpeg({50, 100}, Qt::green));
    const int readsBefore = reads.count();
    server.send(green.left(green.size() / 2));
    QTRY_VERIFY_WITH_TIMEOUT(reads.count() > readsBefore, 10000);
    QCOMPARE(player.frameWidth(), 100);
    server.send(green.mid(green.size() / 2));
    QTRY_COMPARE(player.frameWidth(), 50);
    shown = render(player);
    QVERIFY(near(shown.pixelColor(100, 100), Qt::green));
    QCOMPARE(shown.pixelColor(20, 100).alpha(), 0);

    // Paused and stopped repaints leave the item empty.
    player.pause();
    QCOMPARE(render(player).pixelColor(100, 100).alpha(), 0);
    player.stop();
    QCOMPARE(player.state(), 0);
    QCOMPARE(player.frameWidth(), 200);
    QCOMPARE(render(player).pixelColor(100, 100).alpha(), 0);
}

void TestMjpgPlayer::pausedAndStoppedDropData()
{
    StreamServer server;
    CMJPGPlayer player;
    player.setSize(QSizeF(64, 64));
    player.stop();   // the empty picture takes the item's size
    // Stopped after setSource: data arriving is dropped. Each stream here
    // ends after its picture: the end of the download comes after the player
    // has had the picture.
    player.setSource(server.url());
    QTRY_VERIFY(server.answered);
    QNetworkReply *reply = download(player);
    QVERIFY(reply);
    QSignalSpy ended(reply, &QNetworkReply::finished);
    server.send(StreamServer::part(jpeg({32, 16}, Qt::red)));
    server.end();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(player.frameWidth(), 64);

    // Paused: dropped too.
    server.expectRequest();
    player.setSource(server.url());
    player.pause();
    QTRY_VERIFY(server.answered);
    reply = download(player);
    QVERIFY(reply);
    QSignalSpy endedPaused(reply, &QNetworkReply::finished);
    server.send(StreamServer::part(jpeg({32, 16}, Qt::red)));
    server.end();
    QTRY_COMPARE_WITH_TIMEOUT(endedPaused.count(), 1, 10000);
    QCOMPARE(player.frameWidth(), 64);

    server.expectRequest();
    player.setSource(server.url());
    player.play();
    QTRY_VERIFY(server.answered);
    QPointer<QNetworkReply> playing = download(player);
    const int connections = server.clients.size();
    server.send(StreamServer::part(jpeg({32, 16}, Qt::red)));
    QTRY_COMPARE(player.frameWidth(), 32);
    // play after stop shows nothing new: the download is gone, its
    // connection closed by the client.
    player.stop();
    player.play();
    server.send(StreamServer::part(jpeg({20, 20}, Qt::red)));
    QTRY_VERIFY_WITH_TIMEOUT(server.allClosed() && !playing, 10000);
    QCOMPARE(player.frameWidth(), 64);
    QCOMPARE(server.clients.size(), connections); // and no new one was asked for
}

void TestMjpgPlayer::badStreamsShowNothing_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QSize>("frame");
    QTest::newRow("HTTP error") << QByteArray("HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\n")
                                << QByteArray("no such stream\r\n") << QSize(64, 64);
    QTest::newRow("not a JPEG stream")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n")
        << QByteArray("<html><body>camera login</body></html>\r\n") << QSize(64, 64);
    // Markers around bytes that are no picture: decoded empty, size 0 x 0.
    QTest::newRow("a picture that does not decode")
        << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace; boundary=frame\r\n\r\n")
        << QByteArray(soi + "garbage" + eoi) << QSize(0, 0);
}

void TestMjpgPlayer::badStreamsShowNothing()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, body);
    QFETCH(QSize, frame);
    StreamServer server;
    server.head = head + body;
    CMJPGPlayer player;
    player.setSize(QSizeF(64, 64));
    player.play();
    QSignalSpy resized(&player, &CMJPGPlayer::sizeChanged);
    player.setSource(server.url());
    player.play();
    QTRY_VERIFY(server.answered);
    QNetworkReply *reply = download(player);
    QVERIFY(reply);
    QSignalSpy ended(reply, &QNetworkReply::finished);
    // The download ends after the player has had all of the answer.
    server.end();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(QSize(player.frameWidth(), player.frameHeight()), frame);
    QCOMPARE(resized.count(), frame == QSize(64, 64) ? 0 : 1);
    const QImage shown = render(player);
    for (QPoint at : {QPoint(1, 1), QPoint(32, 32), QPoint(62, 62)})
        QCOMPARE(shown.pixelColor(at).alpha(), 0);
}

QTEST_MAIN(TestMjpgPlayer)
#include "tst_mjpgplayer.moc"
