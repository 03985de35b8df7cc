#pragma once
#include "cpeersectionstore.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariantMap>

// The visor's calls of the test server. "setChannelsMode(params)" sets the
// access mode of the listed "SkudChannels" records (channel 0: every one);
// "exportPersonHistory(params)" answers, as JSON text, the person's last
// passes held in "EventsQueue" (newest first, at most ten). Queue events get
// the time of their push for the "period" "now" ("now-N": N minutes
// before it) and a painted JPEG portrait
// (hexadecimal text) for a "photo" of the form "paint:<seed>", in the stored
// rows when a scenario is read and in the pushed events; the scenario's
// timed queue inserts are also stored, so that the history holds them.
class CPeerVisor
{
public:
    static bool handles(const QByteArray &function);
    static CPeerSectionStore::Answer answer(CPeerSectionStore &store, const QByteArray &function,
        const QVariantMap &params);

    // A door mode command also sets the "mode" of the channel's record, as the
    // server keeps it there too; only after the command was accepted.
    static void mirrorMode(CPeerSectionStore &store, const QByteArray &function, const QVariantMap &params,
        const CPeerSectionStore::Answer &answer);

    static QVariantMap completed(const QString &section, const QVariantMap &event);
    static void completeStored(CPeerSectionStore &store);
    // A queue insert of the scenario's timed pushes joins the stored rows
    // (the newest 200 are kept); events a test pushes do not.
    static void keep(CPeerSectionStore &store, const QString &section, const QVariantMap &event);
    // A 300 x 400 portrait whose colours follow the seed, as JPEG bytes.
    static QByteArray paintedPhoto(const QString &seed);
    // The portrait painted anew (`paintedPhoto` keeps what it painted).
    static QByteArray paintPhoto(const QString &seed);
};
