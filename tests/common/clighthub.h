#pragma once
#include "cabstractdataprovider.h"

#include <QList>
#include <QLocale>
#include <QPointer>

// A light application hub for the tests of the layers below the real one: it
// owns a real remote-call controller, registers itself as `g_DATAPROVIDER`,
// keeps every message shown to it (and emits `messageCreated` for each, at
// once) and passes the controller's session notices on as the hub's signals:
// `connected` and `serverStarted` when a session comes up, `disconnected` when
// it is lost; `timeout` every second, as the hub's heartbeat.
class CLightHub : public CAbstractDataProvider
{
    Q_OBJECT
public:
    struct Message
    {
        CMessageWidget::Type type;
        QString title;
        QString text;
    };

    explicit CLightHub(QObject *parent = nullptr);
    ~CLightHub() override;

    CRpcController *rpcController() const override;
    using CAbstractDataProvider::showMessage;
    void showMessage(CMessageWidget::Type type, const QString &title, const QString &message) override;
    QLocale locale() const override { return hubLocale; }

    QLocale hubLocale;

    QList<Message> messages;

private:
    QPointer<CRpcController> controller;
};
