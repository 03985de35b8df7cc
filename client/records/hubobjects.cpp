#include "hubobjects.h"

#include "cabstractdataprovider.h"

#include <QMetaMethod>

namespace HubObjects {
namespace {

// Runs the hub's accessor `name` (QString) when it returns the pointer type
// named; the pointer comes back as the hub's method returned it.
void *published(const char *name, const char *type, const QString &section)
{
    QObject *hub = g_DATAPROVIDER;
    if (!hub)
        return nullptr;
    const QMetaObject *meta = hub->metaObject();
    const int index = meta->indexOfMethod(QByteArray(name).append("(QString)").constData());
    if (index < 0 || qstrcmp(meta->method(index).typeName(), type) != 0)
        return nullptr;
    void *result = nullptr;
    meta->method(index).invoke(
        hub, Qt::DirectConnection, QGenericReturnArgument(type, &result), Q_ARG(QString, section));
    return result;
}

} // namespace

CObjectList *object(const QString &section)
{
    return static_cast<CObjectList *>(published("object", "CObjectList*", section));
}

CDataCollection *collection(const QString &section)
{
    return static_cast<CDataCollection *>(published("collection", "CDataCollection*", section));
}

} // namespace HubObjects
