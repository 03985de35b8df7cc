/*
 * Keeps two tables in step: the key each player is on, and the thread handle that serves each key.
 * A handle stays as long as one entry in the players table has its key, so that table does the
 * work of a reference count for start and stop. Archive queries take a separate path through
 * sessionFor, which makes a server's session on first use and keeps it until the destructor. Views
 * are listed here but not owned.
 */
#include "cvideocollector.h"

#include "cabstractdataprovider.h"
#include "cvideoservercollector.h"
#include "cvideostreamreceiver.h"
#include "cvideothread.h"
#include "cvideoview.h"

namespace {

// The address serves only as a map key and is not turned back into a pointer.
quint64 identity(CVideoStreamReceiver *player)
{
    return quint64(quintptr(player));
}

} // namespace

CVideoCollector::CVideoCollector(QObject *parent)
    : QObject(parent)
    , hub(qobject_cast<CAbstractDataProvider *>(parent))
{
    if (hub) {
        hub->setVideoCollector(this, this);
        connect(hub.data(), &CAbstractDataProvider::timeout, this, &CVideoCollector::onTimeout);
    }
}

CVideoCollector::~CVideoCollector()
{
    if (hub && hub->videoCollector() == this)
        hub->setVideoCollector(nullptr, nullptr);
    viewList.clear();
    for (CVideoServerCollector *session : qAsConst(sessions))
        delete session;
    sessions.clear();
    for (CVideoThread *handle : qAsConst(streamTable)) {
        // The thread has to come to its end before its handle is deleted.
        handle->finishAndWait();
        delete handle;
    }
    streamTable.clear();
    players.clear();
}

void CVideoCollector::onTimeout()
{
    for (CVideoThread *handle : qAsConst(streamTable))
        handle->refresh();
}

void CVideoCollector::start(CVideoStreamReceiver *player, const CVideoPointer &key)
{
    if (!player || !key.isValid())
        return;
    const CVideoPointer old = players.value(identity(player));
    CVideoThread *handle = streamTable.value(key);
    if (handle && key == old)
        return;
    if (old.isValid() && key != old) {
        // A player is on one key at a time, so a change of key leaves the old stream first. This
        // may change streamTable, hence the second lookup.
        stop(player);
        handle = streamTable.value(key);
    }
    if (!handle) {
        handle = new CVideoThread(this);
        handle->setPointer(key);
        streamTable.insert(key, handle);
    }
    players.insert(identity(player), key);
    handle->appendPlayer(player);
}

void CVideoCollector::stop(CVideoStreamReceiver *player)
{
    if (!player)
        return;
    const auto found = players.find(identity(player));
    if (found == players.end())
        return;
    const CVideoPointer key = found.value();
    players.erase(found);
    CVideoThread *handle = streamTable.value(key);
    if (handle)
        handle->removePlayer(player);
    // The player's own entry is already gone, so a match means another player. With A and B on one
    // key, stopping A returns here, and stopping B goes on to end the stream.
    for (const CVideoPointer &other : qAsConst(players)) {
        if (other == key)
            return;
    }
    // The entry goes first, so that a later start with this key gets a new handle and not the one
    // that is ending.
    streamTable.remove(key);
    if (handle)
        handle->deleteThis();
}

void CVideoCollector::manageRecord(const CVideoPointer &key, bool write)
{
    if (CVideoThread *handle = streamTable.value(key))
        handle->manageRecord(write);
}

CVideoServerCollector *CVideoCollector::sessionFor(int server)
{
    CVideoServerCollector *session = sessions.value(server);
    if (!session) {
        session = new CVideoServerCollector(server, this);
        sessions.insert(server, session);
    }
    return session;
}

void CVideoCollector::createTimeline(int server, CVideoDataReceiver *receiver, const QVariantMap &params)
{
    sessionFor(server)->createTimeline(receiver, params);
}

void CVideoCollector::createPreview(int server, CVideoDataReceiver *receiver, const QVariantMap &params)
{
    sessionFor(server)->createPreview(receiver, params);
}

void CVideoCollector::clear(int server, CVideoDataReceiver *receiver)
{
    // The lookup does not go through sessionFor, so clearing never creates a session.
    if (CVideoServerCollector *session = sessions.value(server))
        session->clear(receiver);
}

void CVideoCollector::appendVideoView(CVideoView *view)
{
    if (view && !viewList.contains(view))
        viewList.append(view);
}

void CVideoCollector::removeVideoView(CVideoView *view)
{
    viewList.removeAll(view);
}

void CVideoCollector::resetView()
{
    // The loop walks a copy, so a view that registers or leaves during the call does not disturb
    // it.
    const QList<CVideoView *> views = viewList;
    for (CVideoView *view : views)
        view->resetView();
}

void CVideoCollector::resumeView()
{
    const QList<CVideoView *> views = viewList;
    for (CVideoView *view : views)
        view->resumeView();
}
