#pragma once
#include <QByteArray>
#include <QPixmap>
#include <QQuickPaintedItem>

class QNetworkAccessManager;
class QNetworkReply;

// Most bytes the cut buffer keeps while it waits for a picture's end marker;
// a picture still open beyond this is dropped.
constexpr int kMjpgBufferLimit = 8 * 1024 * 1024;

// Appends `data` to `buffer` and cuts JPEG pictures out of it by their start
// (FF D8) and end (FF D9) markers. Returns the newest complete picture of the
// round, or an empty array when none completed. A started picture without its
// end stays in the buffer for the next read unless the buffer grew beyond
// `limit`; bytes with no start marker are discarded.
QByteArray cutMjpgPictures(QByteArray &buffer, const QByteArray &data, int limit = kMjpgBufferLimit);

// A Motion-JPEG stream over plain HTTP: one GET of the source, the pictures
// cut out of the incoming bytes, the newest decoded and painted fitted and
// centred into the item.
class CMJPGPlayer : public QQuickPaintedItem
{
    Q_OBJECT
public:
    explicit CMJPGPlayer(QQuickItem *parent = nullptr);
    ~CMJPGPlayer() override;

    Q_INVOKABLE void setSource(const QString &url);
    Q_INVOKABLE QString source() const { return m_source; }
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();
    Q_INVOKABLE int frameWidth() const { return m_frameWidth; }
    Q_INVOKABLE int frameHeight() const { return m_frameHeight; }
    Q_INVOKABLE int state() const { return m_state; }
    Q_INVOKABLE void deleteThis();

    void paint(QPainter *painter) override;

    // What a test may look at.
    QPixmap picture() const { return m_picture; }
    int bufferSize() const { return m_buffer.size(); }

signals:
    void sizeChanged();

public slots:
    void onReadyRead();
    void onComplited();

private:
    void deleteReply();
    void clearPicture();

    QNetworkAccessManager *m_network = nullptr;
    QNetworkReply *m_reply = nullptr;
    QByteArray m_buffer;
    QString m_source;
    int m_state = 0;
    QPixmap m_picture;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
};
