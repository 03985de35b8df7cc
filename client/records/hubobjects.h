#pragma once
#include <QString>

class CDataCollection;
class CObjectList;

// The hub's shared record lists and data collections, asked by name: the
// hub sits above the record models and publishes `object` (section) and
// `collection` (section) to QML. Null without a hub or without that list.
namespace HubObjects {

CObjectList *object(const QString &section);
CDataCollection *collection(const QString &section);

} // namespace HubObjects
