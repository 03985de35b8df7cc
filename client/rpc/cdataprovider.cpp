/*
 * Answers server lookups through the controller and turns messages for the operator into a signal.
 * Once the controller is gone, the lookups give an empty hash, null or 0. Both message forms end
 * in messageCreated, so a display has one signal to connect to.
 */
#include "cdataprovider.h"

#include "crpccontroller.h"
#include "crpcserver.h"

#include <algorithm>

CDataProvider *g_DATAPROVIDER = nullptr;

CDataProvider::CDataProvider(QObject *, const QString &localeKey)
    : QObject(nullptr)
    , controller(new CRpcController(this))
    , localeKey(localeKey)
{
    qRegisterMetaType<CMessageWidget::Type>("CMessageWidget::Type");
}

CDataProvider::~CDataProvider()
{
    // Providers released with the hub's children find no hub to unregister from.
    if (g_DATAPROVIDER == this)
        g_DATAPROVIDER = nullptr;
}

CRpcController *CDataProvider::rpcController() const
{
    return controller.data();
}

QHash<int, CRpcServer *> CDataProvider::servers() const
{
    return controller ? controller->servers() : QHash<int, CRpcServer *>();
}

CRpcServer *CDataProvider::server(int id) const
{
    return controller ? controller->server(id) : nullptr;
}

int CDataProvider::firstServer() const
{
    // A QHash keeps no key order, so the minimum is searched for: ids 7, 3 and 5 give 3.
    QList<int> ids = servers().keys();
    if (ids.isEmpty())
        return 0;
    return *std::min_element(ids.cbegin(), ids.cend());
}

void CDataProvider::showMessage(CMessageWidget::Type type, const QString &title, const QString &message)
{
    emit messageCreated(type, title, message);
}

void CDataProvider::showMessage(CMessageWidget::Type type, int server, const QString &message)
{
    QString title;
    // An unknown id adds no prefix, and the title is then just the type's word.
    if (CRpcServer *record = this->server(server))
        title = record->name() + QStringLiteral(": ");
    if (type == CMessageWidget::Error)
        title += tr("Error");
    else if (type == CMessageWidget::Warning)
        title += tr("Warning");
    else
        title += tr("Notification");
    showMessage(type, title, message);
}
