#pragma once
#include <QList>
#include <QString>
#include <Qt>

class CAbstractDataProvider;
class CDataCollection;
class CFingerPrintProvider;
class CObjectList;
class CRpcServer;
class CTwainProvider;
class QObject;

// What the object provider asks of the application hub, in one place. The
// hub sits above this layer: it is reached through the interface below it
// (`CAbstractDataProvider`), its own signals and what it publishes to QML by
// their signatures. Every answer is empty while there is no hub.
namespace ProviderHub {

CAbstractDataProvider *hub();

// The hub's server table, ordered by server id.
QList<CRpcServer *> serverTable();

bool isAvailable(int server, const QString &right);
bool isAvailableAny(const QString &right);

// The hub's shared list of the section, or null.
CObjectList *sharedList(const QString &section);
// The hub's shared collection of the section, or null.
CDataCollection *collection(const QString &section);

// Re-reads the server list one second later.
void update();
// The hub's clients of the scanner and fingerprint helper programs.
CTwainProvider *twainProvider();
CFingerPrintProvider *fingerPrintProvider();

// Connects the sender's signal to the receiver's signal or slot by their
// signatures; false when either is missing.
bool connectSignal(QObject *sender, const char *signal, QObject *receiver, const char *member,
    Qt::ConnectionType type = Qt::AutoConnection);

// Connects the start of every server's session to the object's
// serverConnected (int) and its loss to serverDisconnected (int), signals or slots.
void relay(QObject *object);

} // namespace ProviderHub
