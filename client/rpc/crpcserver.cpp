/*
 * Plain in-memory setters: they neither signal nor save a change, so the caller has to pass it on.
 */
#include "crpcserver.h"

namespace {

// Needs only operator==; an equal value leaves the field unwritten.
template <typename T> void assign(T &field, const T &value)
{
    if (!(field == value))
        field = value;
}

} // namespace

CRpcServer::CRpcServer(int id)
    : serverId(id)
{ }

void CRpcServer::setName(const QString &value)
{
    assign(serverName, value);
}

void CRpcServer::setAddress(const QString &value)
{
    assign(serverAddress, value);
}

// Any int is stored; the range is checked when CRpcSocket connects.
void CRpcServer::setPort(int value)
{
    assign(serverPort, value);
}

void CRpcServer::setUser(const QString &value)
{
    assign(serverUser, value);
}

void CRpcServer::setPassword(const QString &value)
{
    assign(serverPassword, value);
}

void CRpcServer::setUsing(bool value)
{
    assign(using_, value);
}

void CRpcServer::setActive(bool value)
{
    assign(active, value);
}

void CRpcServer::setAbout(const QString &value)
{
    assign(aboutText, value);
}

void CRpcServer::setFault(const QString &value)
{
    assign(faultText, value);
}

void CRpcServer::setRules(const QMap<QString, SRule> &value)
{
    // Replaced whole, without a comparison; QMap shares its data, so no entries are copied here.
    ruleMap = value;
}
