#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantHash>
#include <QVariantMap>

class CAbstractDataProvider;

// The card operations of a page: a plain read of the card number and the
// read, write and wipe of the encrypted card payload. Each operation becomes
// card jobs (one per enabled key scheme of the server's card-encoding
// settings) handed to the hub's card reader; the reader's readiness and every
// finished card operation come back from the hub as signals. The object
// keeps no record of the jobs it started. GUI thread only.
class CCardOperations : public QObject
{
    Q_OBJECT
public:
    // Card job modes.
    enum Mode : uchar { Read = 0, Write = 1, Clear = 2 };

    // Follows the hub's reader from now on; without a hub nothing is started.
    explicit CCardOperations(CAbstractDataProvider *hub, QObject *parent = nullptr);

    // The reader's readiness as last reported by the hub.
    bool readCardReady() const { return readerReady; }
    void readCard();
    // params: the card-encoding settings of the server concerned.
    void readEncriptedCard(const QVariantMap &params);
    void writeEncriptedCard(const QVariantMap &params);
    void clearEncriptedCard(const QVariantMap &params);
    // Emits `readCardFinish` with a sample result, as if a card had been read.
    void emitate();

    // The card jobs of one operation; the caller owns them. Encryption on
    // (with an "ssid"): a job per enabled key scheme, scheme 0 first;
    // otherwise the single plain read, whatever the mode.
    static QList<QVariantHash *> listCardParams(uchar mode, const QVariantMap &settings);

signals:
    void cardReaderReadyChanged();
    // A card job was accepted by the hub; once per accepted job.
    void readCardBegin();
    void readCardFinish(const QVariantMap &map);

public slots:
    void onCardReaderStateChanged();
    void onReadCardCompleted(const QVariantMap &map);

private:
    void start(uchar mode, const QVariantMap &settings);

    QPointer<CAbstractDataProvider> hub;
    bool readerReady = false;
};
