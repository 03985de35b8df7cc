#pragma once
#include "crpcprovider.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QQuickPaintedItem>

#include <functional>

// A person's photo on the editor pages: shown from a stored photo (as it is,
// or normalised to a 320 x 240 JPEG carrying a marker segment), from a local
// picture file, or taken from a camera or a chosen file, which go to a
// server's face check ("faceExplore(params)") before they are shown.
class CImageView : public QQuickPaintedItem, public CRpcProvider
{
    Q_OBJECT
public:
    // The marker segment right after the start-of-image marker: FF FE, the
    // length 26, the compressed marker record, FF up to 28 bytes.
    static constexpr int markerSegmentSize = 28;
    static constexpr int markerRecordRoom = 24;

    explicit CImageView(QQuickItem *parent = nullptr);
    ~CImageView() override;

    // Seconds since 1970 (UTC) written into new marker records; tests put a
    // fixed clock here. Null restores the system clock.
    static void setClock(std::function<quint32()> clock);

    Q_INVOKABLE void setServer(int server) { faceServer = server; }
    Q_INVOKABLE void setOwner(int owner) { ownerId = owner; }
    Q_INVOKABLE void setEmpty(const QString &path);
    Q_INVOKABLE void setImage(const QString &path);
    Q_INVOKABLE void setSource(const QString &source, bool isNew);
    Q_INVOKABLE void setSource(const QString &source) { setSource(source, false); }
    Q_INVOKABLE void updateSourceFromString(const QString &source);
    Q_INVOKABLE void updateSource(const QByteArray &source);
    Q_INVOKABLE void updateMarker(const QByteArray &value) { marker = value; }
    Q_INVOKABLE QByteArray source() const { return photo.toHex(); }
    Q_INVOKABLE QByteArray comment() const { return marker.toHex(); }
    Q_INVOKABLE void setCamera(QObject *object);
    Q_INVOKABLE void selectSource();
    Q_INVOKABLE void rotateLeft() { rotate(270); }
    Q_INVOKABLE void rotateRight() { rotate(90); }
    Q_INVOKABLE void clear();
    Q_INVOKABLE bool isModified() const { return modified; }

    QPixmap shownPicture() const { return shown; }

    void paint(QPainter *painter) override;
    void receivedEvent(int server, const QString &section, const QVariantMap &params) override;

    static void exploreReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

signals:
    void changed();

protected slots:
    void processPreview(int id, const QImage &image);

private:
    void showUnchanged(const QByteArray &bytes);
    void updateImage(const QPixmap &picture, bool isNew);
    void explore(const QByteArray &jpeg);
    void rotate(int degrees);

    QByteArray photo;
    QPixmap shown;
    QString placeholderPath;
    QPixmap placeholder;
    QPixmap rotationSource;
    bool modified = false;
    int ownerId = 0;
    int faceServer = 0;
    QByteArray marker;
};

// The marker segment of a normalised photo for `owner`, a finished JPEG of
// `jpegSize` bytes and the time `seconds`; empty when the compressed record
// does not fit its 24 bytes.
QByteArray photoMarkerSegment(int owner, int jpegSize, quint32 seconds);
