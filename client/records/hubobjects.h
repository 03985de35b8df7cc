#pragma once
#include <QString>

class CDataCollection;
class CObjectList;

// The hub's shared record lists and data collections by section; null
// without a hub or without that list.
namespace HubObjects {

CObjectList *object(const QString &section);
CDataCollection *collection(const QString &section);

} // namespace HubObjects
