#pragma once
#include "crpcprovider.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>

// The QML type "Executor": sends one named server operation with one parameter
// map to one server and hands the first value of the reply back through
// `executed`. A failed reply is shown through the hub instead.
class CExecutor : public QObject, public CRpcProvider
{
    Q_OBJECT
    Q_PROPERTY(bool acceptEmpty READ acceptEmpty WRITE setAcceptEmpty NOTIFY acceptEmptyChanged)
public:
    explicit CExecutor(QObject *parent = nullptr);

    // Server 0: the hub's first server; without any server nothing is sent.
    Q_INVOKABLE void execute(
        const QString &operation, const QVariantMap &params = QVariantMap(), int server = 0);
    Q_INVOKABLE QVariant executeResult() const { return result; }
    Q_INVOKABLE void deleteThis();

    // Whether a reply with an empty body is handled at all.
    bool acceptEmpty() const { return acceptEmptyReplies; }
    void setAcceptEmpty(bool value);

    void receivedEvent(int server, const QString &section, const QVariantMap &params) override;

    static void executeReply(
        CRpcProvider *provider, int server, bool success, const QByteArray &metadata, const QByteArray &data);

signals:
    void acceptEmptyChanged();
    void executed(const QVariant &result);

private:
    void reportError(int server, const QByteArray &data);

    bool acceptEmptyReplies = false;
    QVariant result;
};
