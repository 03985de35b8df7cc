/*
 * Forwards section lookups to the global data provider and answers null while g_DATAPROVIDER is
 * null.
 */
#include "hubobjects.h"

#include "cabstractdataprovider.h"

namespace HubObjects {

CObjectList *object(const QString &section)
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->object(section) : nullptr;
}

CDataCollection *collection(const QString &section)
{
    return g_DATAPROVIDER ? g_DATAPROVIDER->collection(section) : nullptr;
}

} // namespace HubObjects
