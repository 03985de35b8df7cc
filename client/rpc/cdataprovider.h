#pragma once
#include "cmessagewidget.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class CRpcController;
class CRpcServer;

// The application hub, as far as the remote calls need it: it owns the RPC
// controller, answers for the servers the controller knows, and takes every
// message meant for the operator. The hub's sessions, rights, menu rules,
// pop-ups and shared lists come with its full form.
class CDataProvider : public QObject
{
    Q_OBJECT
public:
    // The parent is not used: start-up makes the main window the hub's parent.
    explicit CDataProvider(QObject *parent = nullptr, const QString &localeKey = QString());
    ~CDataProvider() override;

    // Null once the controller has been released.
    CRpcController *rpcController() const;

    QHash<int, CRpcServer *> servers() const;
    CRpcServer *server(int id) const;
    // The smallest id among the servers the controller knows; 0 without any.
    int firstServer() const;

    Q_INVOKABLE void showMessage(CMessageWidget::Type type, const QString &title, const QString &message);
    // The title is the server's name, ": " and the type's word.
    Q_INVOKABLE void showMessage(CMessageWidget::Type type, int server, const QString &message);

signals:
    void messageCreated(CMessageWidget::Type type, const QString &title, const QString &message);

private:
    QPointer<CRpcController> controller;
    QString localeKey;
};

// The one hub: set by start-up after the login, cleared when the event loop has ended.
extern CDataProvider *g_DATAPROVIDER;
