#pragma once
#include "srule.h"

#include <QHash>
#include <QMap>
#include <QString>

// The record of one configured server: where it is, how to log in, whether the
// client connects to it, whether its encrypted connection is up, and what the
// server said about itself. Written in the GUI thread; its connection reads
// the address, port, user, password and in-use flag from its own thread.
class CRpcServer
{
public:
    explicit CRpcServer(int id);

    int id() const { return serverId; }
    QString name() const { return serverName; }
    QString address() const { return serverAddress; }
    int port() const { return serverPort; }
    QString user() const { return serverUser; }
    QString password() const { return serverPassword; }
    bool isUsing() const { return using_; }
    bool isActive() const { return active; }
    QString about() const { return aboutText; }
    QMap<QString, SRule> rules() const { return ruleMap; }
    // Why the last connections failed, as the operator reads it; empty once
    // a login was accepted, or when nothing particular is known.
    QString fault() const { return faultText; }

    // Each setter assigns only a value that differs from the stored one.
    void setName(const QString &value);
    void setAddress(const QString &value);
    void setPort(int value);
    void setUser(const QString &value);
    void setPassword(const QString &value);
    void setUsing(bool value);
    void setActive(bool value);
    void setAbout(const QString &value);
    void setRules(const QMap<QString, SRule> &value);
    void setFault(const QString &value);

    // Access right name to level; read and replaced by the hub directly.
    QHash<QString, int> rights;

private:
    int serverId;
    QString serverName;
    QString serverAddress;
    int serverPort = 0;
    QString serverUser;
    QString serverPassword;
    bool using_ = false;
    bool active = false;
    QString aboutText;
    QMap<QString, SRule> ruleMap;
    QString faultText;
};
