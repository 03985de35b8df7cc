#pragma once
#include "cmessagewidget.h"

#include <QHash>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QVariantHash>

class CDataCollection;
class CFingerPrintProvider;
class CObjectList;
class CRpcController;
class CRpcServer;
class CTwainProvider;
class CVideoCollector;

// What every layer below the application hub may ask of it. The hub derives
// from this base; the remote-call layer and the record models reach the one
// hub through `g_DATAPROVIDER` and this interface, never through the hub's
// own header. Tests of the lower layers put a light hub of their own here.
class CAbstractDataProvider : public QObject
{
    Q_OBJECT
public:
    explicit CAbstractDataProvider(QObject *parent = nullptr);
    // Clears `g_DATAPROVIDER` when it still names this hub.
    ~CAbstractDataProvider() override;

    // Null once the controller has been released.
    virtual CRpcController *rpcController() const = 0;

    // The controller's table of servers (server id to record).
    virtual QHash<int, CRpcServer *> servers() const;
    CRpcServer *server(int id) const;
    bool serverExist(int id) const;
    // The record exists and its session is up.
    bool serverConnected(int id) const;
    // The smallest configured server id; 0 when no server is configured.
    int firstServer() const;

    // A right is available when the server's rights table gives it level 1 or 2.
    bool isAvailable(int server, const QString &right) const;
    bool isAvailableAny(const QString &right) const;

    // What the pages' object providers ask of the hub: the shared record list
    // and data collection of a section, the card reader's readiness and the
    // helper programs' clients. None without a hub of the full kind.
    virtual CObjectList *object(const QString &section) const;
    virtual CDataCollection *collection(const QString &section) const;
    virtual bool isReadCardReady() const;
    // Hands a card job to the card encoder, which takes the job in every
    // case: a refused job (no reader) is released.
    virtual bool execCard(QVariantHash *job);
    virtual CTwainProvider *twainProvider() const;
    virtual CFingerPrintProvider *fingerPrintProvider() const;
    // The locale the hub shows dates in; the system's without a full hub.
    virtual QLocale locale() const { return QLocale(); }
    // The one video collector, which registers itself with the hub that is
    // its parent (`self` is the same object) and is released with the hub at
    // the latest; null while there is none.
    CVideoCollector *videoCollector() const { return collector; }
    void setVideoCollector(CVideoCollector *value, QObject *self);

    // The hub's dynamic property of that name; invalid when it is not set.
    // The time-zone models leave their last saved settings document there.
    Q_INVOKABLE QVariant valueByName(const QString &name) const;

    Q_INVOKABLE virtual void showMessage(CMessageWidget::Type type, const QString &title, const QString &message)
        = 0;
    // The title is the server's name and ": " (when the server is known),
    // then the type's word: "Error", "Warning" or "Notification".
    Q_INVOKABLE void showMessage(CMessageWidget::Type type, int server, const QString &message);

signals:
    // A server's menu rules arrived.
    void authorized(int handle);
    // Right after `authorized`: lists and models read the server again.
    void serverStarted(int server);
    // A server's session was lost.
    void disconnected(int handle);
    // A server's session came up.
    void connected(int handle);
    // A server's about text was replaced.
    void updateModulesInfo(int handle);
    // A message that passed the filter, on its way to a pop-up.
    void messageCreated(CMessageWidget::Type type, const QString &title, const QString &message);
    // The hub's one-second heartbeat.
    void timeout();

private:
    CVideoCollector *collector = nullptr;
    QObject *collectorObject = nullptr;
};

// The one hub: set by start-up after the login, cleared when the event loop has ended.
extern CAbstractDataProvider *g_DATAPROVIDER;
