/*
 * Answers questions about servers and rights from the controller's records, and gives neutral
 * defaults for what a derived hub may supply. Server lookups go through rpcController, which may
 * be null, so they then find no servers. Rights and message titles build on those lookups. The hub
 * also deletes the registered video collector in its destructor.
 */
#include "cabstractdataprovider.h"

#include "crpccontroller.h"
#include "crpcserver.h"

#include <QCoreApplication>

#include <algorithm>

CAbstractDataProvider *g_DATAPROVIDER = nullptr;

CAbstractDataProvider::CAbstractDataProvider(QObject *parent)
    : QObject(parent)
{
    // Queued signal connections need the type registered by name to carry it.
    qRegisterMetaType<CMessageWidget::Type>("CMessageWidget::Type");
}

// Deleting the collector here takes it out of its parent's children, so QObject's destructor does
// not delete it again.
CAbstractDataProvider::~CAbstractDataProvider()
{
    // Providers released with the hub's children find no hub to unregister from.
    if (g_DATAPROVIDER == this)
        g_DATAPROVIDER = nullptr;
    // The collector ends its streams while this part of the hub still stands.
    delete collectorObject;
}

// self is what the destructor deletes, so a collector that goes earlier has to be unregistered
// with null first.
void CAbstractDataProvider::setVideoCollector(CVideoCollector *value, QObject *self)
{
    collector = value;
    collectorObject = value ? self : nullptr;
}

QHash<int, CRpcServer *> CAbstractDataProvider::servers() const
{
    CRpcController *controller = rpcController();
    return controller ? controller->servers() : QHash<int, CRpcServer *>();
}

// Asks the controller directly, so overriding servers() does not change this lookup or those built
// on it.
CRpcServer *CAbstractDataProvider::server(int id) const
{
    CRpcController *controller = rpcController();
    return controller ? controller->server(id) : nullptr;
}

bool CAbstractDataProvider::serverExist(int id) const
{
    return server(id) != nullptr;
}

bool CAbstractDataProvider::serverConnected(int id) const
{
    CRpcServer *record = server(id);
    return record && record->isActive();
}

int CAbstractDataProvider::firstServer() const
{
    const QList<int> ids = servers().keys();
    if (ids.isEmpty())
        return 0;
    // Hash keys come in no fixed order, hence the minimum: ids 7, 3 and 5 give 3.
    return *std::min_element(ids.cbegin(), ids.cend());
}

bool CAbstractDataProvider::isAvailable(int server, const QString &right) const
{
    CRpcServer *record = this->server(server);
    if (!record)
        return false;
    // constFind tells a missing right from a listed one and adds no entry; missing rights and
    // other levels, such as 0, count as unavailable.
    const auto level = record->rights.constFind(right);
    return level != record->rights.constEnd() && (level.value() == 1 || level.value() == 2);
}

bool CAbstractDataProvider::isAvailableAny(const QString &right) const
{
    const QList<int> ids = servers().keys();
    // With no servers the answer is false.
    return std::any_of(ids.cbegin(), ids.cend(), [&](int id) { return isAvailable(id, right); });
}

CObjectList *CAbstractDataProvider::object(const QString &) const
{
    return nullptr;
}

CDataCollection *CAbstractDataProvider::collection(const QString &) const
{
    return nullptr;
}

bool CAbstractDataProvider::isReadCardReady() const
{
    return false;
}

bool CAbstractDataProvider::execCard(QVariantHash *job)
{
    // The job belongs to this call, so the caller may not use it afterwards.
    delete job;
    return false;
}

CTwainProvider *CAbstractDataProvider::twainProvider() const
{
    return nullptr;
}

CFingerPrintProvider *CAbstractDataProvider::fingerPrintProvider() const
{
    return nullptr;
}

void CAbstractDataProvider::showMessage(CMessageWidget::Type type, int server, const QString &message)
{
    QString title;
    if (CRpcServer *record = this->server(server))
        title = record->name() + QStringLiteral(": ");
    // The translation context is "CDataProvider", not this class's name, so translations have to
    // be filed under it.
    if (type == CMessageWidget::Error)
        title += QCoreApplication::translate("CDataProvider", "Error");
    else if (type == CMessageWidget::Warning)
        title += QCoreApplication::translate("CDataProvider", "Warning");
    else
        title += QCoreApplication::translate("CDataProvider", "Notification");
    // The text title selects the pure virtual overload, so the derived hub shows the message.
    showMessage(type, title, message);
}

QVariant CAbstractDataProvider::valueByName(const QString &name) const
{
    return property(name.toUtf8().constData());
}
