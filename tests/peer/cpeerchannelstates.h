#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The door commands of the test server on the store's "SkudChannelsStates"
// rows: "openDoorEntry(params)" and "openDoorExit(params)" open the lock of
// the channel for one pass, "changeDeviceMode(params)" sets its access mode.
// Each changes the row and pushes the change as an event of that section;
// every command received is kept in the command log.
class CPeerChannelStates
{
public:
    static bool handles(const QByteArray &function);
    CPeerSectionStore::Answer answer(CPeerSectionStore &store, const QByteArray &function, const QVariantMap &params,
        QList<CPeerSectionStore::Event> *events);

    // One line per command: the function, then "channel=", "direction=" or "mode=".
    QStringList commands() const { return log; }
    void clearCommands() { log.clear(); }

private:
    QStringList log;
};
