/*
 * Fetches a Motion-JPEG stream and shows its newest picture. setSource() opens the request,
 * onReadyRead() passes the arriving bytes through cutMjpgPictures() and decodes what comes back,
 * and paint() draws it. The state gates this: 0 is stopped, 1 playing, 2 paused, and bytes are cut
 * and pictures painted only in state 1. setSource() stops a running player, so play() has to
 * follow it.
 */
#include "cmjpgplayer.h"
#include "playerlog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QUrl>

namespace {

const QByteArray startMarker("\xFF\xD8", 2);
const QByteArray endMarker("\xFF\xD9", 2);

} // namespace

QByteArray cutMjpgPictures(QByteArray &buffer, const QByteArray &data, int limit)
{
    if (data.isEmpty())
        return {};
    buffer.append(data);

    QByteArray picture;
    for (;;) {
        const int start = buffer.indexOf(startMarker);
        if (start < 0)
            break;
        // The search starts behind the start marker. With two whole pictures in the buffer the
        // loop runs twice and the second replaces the first, so a slow reader skips pictures
        // instead of falling behind.
        const int end = buffer.indexOf(endMarker, start + startMarker.size());
        if (end < 0)
            break;
        const int stop = end + endMarker.size();
        picture = buffer.mid(start, stop - start);
        buffer.remove(0, stop);
    }

    if (buffer.indexOf(startMarker) < 0) {
        // Nothing started, or only an end marker left: nothing to wait for.
        buffer.clear();
    } else if (buffer.size() > limit) {
        qCWarning(lcPlayer).noquote() << "CMJPGPlayer::proccessingFrame() picture without an end beyond"
                                      << limit << "bytes dropped";
        buffer.clear();
    }
    return picture;
}

CMJPGPlayer::CMJPGPlayer(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_network(new QNetworkAccessManager(this))
{
    clearPicture();
}

CMJPGPlayer::~CMJPGPlayer()
{
    deleteReply();
}

void CMJPGPlayer::setSource(const QString &url)
{
    if (m_state != 0)
        stop();
    m_source = url;
    // stop() has already dropped the reply of a player that was running; this covers a request
    // that was opened but never played.
    if (m_reply)
        deleteReply();
    m_buffer.clear();

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &CMJPGPlayer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CMJPGPlayer::onComplited);
    qCDebug(lcPlayer).noquote() << "CMJPGPlayer::setSource()" << QUrl(url, QUrl::TolerantMode).toDisplayString(QUrl::RemoveUserInfo);
}

void CMJPGPlayer::play()
{
    m_state = 1;
}

void CMJPGPlayer::pause()
{
    m_state = 2;
}

void CMJPGPlayer::stop()
{
    deleteReply();
    m_state = 0;
}

void CMJPGPlayer::deleteThis()
{
    if (m_state != 0)
        stop();
    deleteLater();
}

void CMJPGPlayer::clearPicture()
{
    const int w = int(width());
    const int h = int(height());
    QImage empty(qMax(w, 0), qMax(h, 0), QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    m_picture = QPixmap::fromImage(empty);
    m_frameWidth = w;
    m_frameHeight = h;
}

void CMJPGPlayer::deleteReply()
{
    if (m_reply) {
        // Disconnected first, so that nothing the old reply still emits reaches this player once
        // m_reply points to the next one.
        disconnect(m_reply, &QNetworkReply::readyRead, this, &CMJPGPlayer::onReadyRead);
        disconnect(m_reply, &QNetworkReply::finished, this, &CMJPGPlayer::onComplited);
        m_reply->close();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    clearPicture();
}

void CMJPGPlayer::onReadyRead()
{
    if (!m_reply)
        return;
    // Read before the state check: bytes that arrive while not playing are taken off the reply and
    // thrown away rather than piling up in it.
    const QByteArray data = m_reply->readAll();
    if (m_state != 1)
        return;
    const QByteArray frame = cutMjpgPictures(m_buffer, data);
    if (frame.isEmpty())
        return;
    QPixmap decoded;
    decoded.loadFromData(frame);
    m_picture = decoded;
    if (decoded.width() != m_frameWidth || decoded.height() != m_frameHeight) {
        m_frameWidth = decoded.width();
        m_frameHeight = decoded.height();
        emit sizeChanged();
    }
    update();
}

void CMJPGPlayer::onComplited()
{
}

void CMJPGPlayer::paint(QPainter *painter)
{
    const int w = int(width());
    const int h = int(height());
    if (m_state != 1 || w == 0 || h == 0 || m_picture.isNull())
        return;
    // A picture of 640 x 480 in an item of 400 x 400 is scaled to 400 x 300 and drawn at (0, 50).
    const QSize target = m_picture.size().scaled(w, h, Qt::KeepAspectRatio);
    const QRect rect((w - target.width()) / 2, (h - target.height()) / 2, target.width(), target.height());
    painter->drawPixmap(rect, m_picture);
}
