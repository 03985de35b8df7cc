#pragma once
#include "cabstractdataprovider.h"
#include "crpcprovider.h"
#include "srule.h"
#include "sversion.h"

#include <QHash>
#include <QLocale>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariantHash>
#include <QVariantMap>

class CDataCollection;
class CFingerPrintProvider;
class CObjectList;
class CRpcController;
class CRpcServer;
class CRpcSocket;
class CTwainProvider;
class CVideoCollector;
class QMediaPlayer;
class QMediaPlaylist;
class QTimer;
class cEncryptCardCreator;

// The application hub: one for the whole run, made by start-up after the
// login and kept in `g_DATAPROVIDER`. It reads the operator's servers from
// the local table `servers`, keeps one connection per server through its
// controller, starts each server's session (menu rules, access rights, about
// text), answers what the pages ask about servers, rights and rules, shows
// every message to the operator as a pop-up with a sound, and carries the
// operator's settings, the card reader and the helper programs' clients.
// GUI thread only.
class CDataProvider : public CAbstractDataProvider, public CRpcProvider
{
    Q_OBJECT
public:
    // The parent is not used: start-up makes the main window the hub's parent.
    explicit CDataProvider(QObject *parent = nullptr, const QString &localeKey = QString());
    ~CDataProvider() override;

    // Reads the server list; the first start makes the shared record lists
    // and collections, a later one makes them read their sections again.
    void start();
    // Reads the server list again 1000 ms later.
    Q_INVOKABLE void update();

    CRpcController *rpcController() const override;
    QHash<int, CRpcServer *> servers() const override;
    virtual QMap<QUuid, CRpcSocket *> *exchangePool();
    void receivedEvent(int server, const QString &section, const QVariantMap &params) override;

    // The shared record list of the section over every server; null for a
    // section that is not shared.
    CObjectList *object(const QString &section) const override;
    // The shared collection of the section ("Districts", "Persons"); null otherwise.
    CDataCollection *collection(const QString &section) const override;
    // A list that follows every server's start and loss through the hub,
    // access errors unshown.
    CObjectList *createObject(QObject *parent, const QString &section, const QVariantMap &filter, int server);
    // The collection of the section's selection (section + "New"), kept under the section.
    void createCollection(const QString &section);

    SRule rule(const QString &section) const;
    QStringList sections(const QString &category) const;
    QStringList categories() const;
    const SVersion *version() const { return versionRecord; }

    // Asks every server with an active session for its about text.
    void modulesInfo();

    static void serverReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void serverAccessRights(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);
    static void modulesReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

    // Messages. Blank texts, "Success" and "Processing access error" are not
    // shown; the two constraint texts of the database are explained.
    using CAbstractDataProvider::showMessage;
    void showMessage(CMessageWidget::Type type, const QString &title, const QString &message) override;
    // The pop-ups on screen, oldest first.
    QList<CMessageWidget *> messageWidgets() const;
    // The message text the filter lets through, or a null text for none.
    static QString filteredMessage(const QString &message);

    // Operator settings: the set forms store, the update forms also write `users`.
    int user() const { return userId; }
    void setUser(int value) { userId = value; }
    bool admin() const { return administrator; }
    void setAdmin(bool value) { administrator = value; }
    Q_INVOKABLE int rfidFormat() const { return rfidFormatValue; }
    void setRfidFormat(int value) { rfidFormatValue = value; }
    Q_INVOKABLE void updateRfidFormat(int format);
    Q_INVOKABLE int qrFormat() const { return qrFormatValue; }
    void setQrFormat(int value) { qrFormatValue = value; }
    Q_INVOKABLE void updateQrFormat(int format);
    Q_INVOKABLE int fingerPrintVendor() const { return fingerPrintVendorValue; }
    void setFingerPrintVendor(int value) { fingerPrintVendorValue = value; }
    Q_INVOKABLE void updateFingerPrintVendor(int format);

    // Card reader.
    bool isReadCardReady() const override;
    bool execCard(QVariantHash *job);
    // The result of a card read from the UID as the reader delivers it.
    static QVariantMap cardNumber(const QByteArray &uid);

    // Peripherals and services.
    CTwainProvider *twainProvider() const override { return twain; }
    CFingerPrintProvider *fingerPrintProvider() const override { return fingerPrintClient; }
    // No fingerprint reader interface is ever present.
    QObject *fingerPrint() const { return nullptr; }
    Q_INVOKABLE QVariantMap rfidSettings(int server) const;
    // The card-encoding settings from a server's settings and ssid records
    // (null: no such record).
    static QVariantMap rfidSettings(const QVariantMap *settings, const QVariantMap *ssid);
    Q_INVOKABLE QString marker(const QString &source) const;
    Q_INVOKABLE void openAgreement(const QVariantMap &params);
    QLocale locale() const override;
    double devicePixelRatio() const { return 1.0; }

signals:
    void needOpenAgreement(const QVariantMap &params);
    void cardReaderStateChanged();
    void readCardCompleted(const QVariantMap &params);

public slots:
    void onExchangeFinished(const QUuid &uid);

protected slots:
    void onServerConnected(CRpcServer *server);
    void onServerDisconnected(CRpcServer *server);
    void onUpdated();
    void onMessageCreated(CMessageWidget::Type type, const QString &title, const QString &message);
    void onMessageDeactivated(qint64 id);
    void onReaderStatusChanges(bool status);
    void onReadCardCompleted(QVariantHash *params);
    void onTimeout();
    void onTwainError(const QString &text);
    void onFingerPrintNotify(uint8_t type, const QString &text);

private:
    void createShared();
    void updateMessages();
    void forgetMessage(qint64 id);
    void sendSessionCall(CRpcServer *record);
    void showReplyError(CRpcServer *record, const QByteArray &data);
    void updateUsers(const char *column, int value);
    // The hub a session reply is for, or null when the reply is to be ignored
    // or was a failure (which it shows).
    static CDataProvider *hubOf(
        CRpcProvider *provider, int server, bool success, const QByteArray &data, CRpcServer **record);

    QMediaPlayer *player = nullptr;
    QMediaPlaylist *playlist = nullptr;
    CTwainProvider *twain = nullptr;
    CFingerPrintProvider *fingerPrintClient = nullptr;
    QPointer<CRpcController> controller;
    QMap<QString, QPointer<CObjectList>> sharedLists;
    QHash<QString, QPointer<CDataCollection>> sharedCollections;
    SVersion *versionRecord = nullptr;
    QMap<QUuid, CRpcSocket *> exchanges;
    QMap<qint64, CMessageWidget *> messages;
    QHash<QString, qint64> messageKeys;
    cEncryptCardCreator *cardCreator = nullptr;
    QTimer *heartbeat = nullptr;
    QSet<int> sessionsUp; // servers whose session the hub has seen come up
    QHash<int, QString> unusablePorts; // servers whose stored port was warned about, with that port
    int userId = 0;
    int rfidFormatValue = 1;
    int qrFormatValue = 0;
    int fingerPrintVendorValue = 10;
    bool administrator = false;
    QMap<QString, QLocale> locales;
    QString localeKey;
};
