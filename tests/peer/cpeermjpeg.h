#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTimer>

class QTcpSocket;

// A Motion-JPEG camera on loopback: every GET gets a
// multipart/x-mixed-replace stream of numbered pictures, a few a second.
// Each picture carries its number as a bar code along its width
// (pictureBars), so a test reads from a grab that the stream moves on.
class CPeerMjpeg : public QObject
{
    Q_OBJECT
public:
    explicit CPeerMjpeg(QObject *parent = nullptr);

    // Reads the scenario's "mjpeg" object ({"width", "height", "fps"}); a
    // scenario without one starts nothing. False with an error for a file
    // that cannot be read or a server that cannot listen.
    bool load(const QString &scenarioFile, QString *error);
    bool start(int width = 320, int height = 240, int fps = 5);
    bool isRunning() const { return server.isListening(); }
    QString url() const;
    int sent() const { return number; }

    // The picture of that number: grey, with 16 bars of the number's bits
    // (black 1, white 0) across the middle band.
    static QImage picture(int number, int width, int height);

private:
    void onNewConnection();
    void onTick();

    QTcpServer server;
    QTimer timer;
    QList<QTcpSocket *> clients;
    int pictureWidth = 320;
    int pictureHeight = 240;
    int number = 0;
};
