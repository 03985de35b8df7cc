/*
 * Runs one stream's worker in a thread of its own and passes what it produces to the attached
 * players in the GUI thread. setPointer with a valid key creates worker and thread; until then
 * players and record requests are ignored. Everything between the two threads travels as queued
 * signals, apart from the abort flag. The stream ends through deleteThis, which does not wait, or
 * finishAndWait, which does; both detach the worker first and leave its deletion to the ending
 * thread.
 */
#include "cvideothread.h"

#include "cabstractdataprovider.h"
#include "crpcserver.h"
#include "cvideostreamreceiver.h"
#include "cvideothreadprivate.h"
#include "videolog.h"

#include <QThread>

namespace {

// How long the end of the program waits for one stream thread.
const int finishWait = 5000;

// `inUse` counts here, so switching a server on or off is passed to the worker even when its
// address and login stay the same.
bool sameEndpoint(const SRpcEndpoint &a, const SRpcEndpoint &b)
{
    return a.address == b.address && a.port == b.port && a.user == b.user && a.password == b.password
        && a.inUse == b.inUse;
}

// Queued signals copy their arguments into events, for which Qt has to know these types.
// Registering them again for another handle changes nothing.
void registerTypes()
{
    qRegisterMetaType<SVideoPicture>("SVideoPicture");
    qRegisterMetaType<SRpcEndpoint>("SRpcEndpoint");
    qRegisterMetaType<QList<int>>("QList<int>");
    qRegisterMetaType<QVariantMap>("QVariantMap");
    qRegisterMetaType<QTime>("QTime");
}

} // namespace

CVideoThread::CVideoThread(QObject *parent)
    : QObject(parent)
{
    registerTypes();
}

// After deleteThis or finishAndWait `thread` is null and nothing is waited for; only a handle
// deleted with its stream still running blocks here.
CVideoThread::~CVideoThread()
{
    if (thread)
        finishAndWait();
}

SRpcEndpoint CVideoThread::currentEndpoint() const
{
    CRpcServer *server = g_DATAPROVIDER ? g_DATAPROVIDER->server(key.server()) : nullptr;
    return server ? SRpcEndpoint::of(*server) : SRpcEndpoint();
}

void CVideoThread::setPointer(const CVideoPointer &pointer)
{
    key = pointer;
    if (!key.isValid() || worker)
        return;
    endpoint = currentEndpoint();
    // The worker gets no parent, because Qt refuses to move an object with a parent to another
    // thread.
    worker = new CVideoThreadPrivate(key, endpoint);
    thread = new QThread;
    connect(worker, &CVideoThreadPrivate::videoReceived, this, &CVideoThread::onVideoReceived, Qt::QueuedConnection);
    connect(worker, &CVideoThreadPrivate::soundReceived, this, &CVideoThread::onSoundReceived, Qt::QueuedConnection);
    connect(worker, &CVideoThreadPrivate::dimentionsReceived, this, &CVideoThread::onDimentionsReceived,
        Qt::QueuedConnection);
    connect(worker, &CVideoThreadPrivate::videoComplited, this, &CVideoThread::onVideoComplited, Qt::QueuedConnection);
    connect(this, &CVideoThread::needManageRecord, worker, &CVideoThreadPrivate::manageRecord, Qt::QueuedConnection);
    connect(this, &CVideoThread::needEndpoint, worker, &CVideoThreadPrivate::setEndpoint, Qt::QueuedConnection);
    // The signal is raised in the new thread, where the worker lives by then, so the slot runs
    // before the event loop. Queued calls such as setEndpoint therefore find the session already
    // built.
    connect(thread, &QThread::started, worker, &CVideoThreadPrivate::onThreadStarted);
    // Runs in the ending worker thread, whose deferred deletions follow.
    connect(thread, &QThread::finished, worker, &CVideoThreadPrivate::onThreadFinished, Qt::DirectConnection);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker->moveToThread(thread);
    thread->start();
}

// A player is held once however often it is added, so each picture reaches it once.
void CVideoThread::appendPlayer(CVideoStreamReceiver *player)
{
    if (!worker || !player || attached.contains(player))
        return;
    attached.append(player);
}

void CVideoThread::removePlayer(CVideoStreamReceiver *player)
{
    if (!worker || !player)
        return;
    attached.removeAll(player);
}

void CVideoThread::manageRecord(bool write)
{
    if (worker)
        emit needManageRecord(write);
}

void CVideoThread::refresh()
{
    if (!worker)
        return;
    const SRpcEndpoint now = currentEndpoint();
    if (sameEndpoint(now, endpoint))
        return;
    // The copy last sent is remembered, so a heartbeat with unchanged settings sends nothing.
    endpoint = now;
    emit needEndpoint(endpoint);
}

void CVideoThread::detachWorker()
{
    // No further picture or notice reaches this handle; a thread that has not
    // started yet builds no session.
    worker->disconnect(this);
    disconnect(this, nullptr, worker, nullptr);
    disconnect(thread, &QThread::started, worker, nullptr);
}

void CVideoThread::deleteThis()
{
    if (worker) {
        detachWorker();
        // A thread asked to quit before its event loop runs ends at once,
        // still releasing its worker.
        thread->quit();
        worker = nullptr;
        thread = nullptr;
    }
    // A call already queued to this handle may still arrive before it is deleted; with the list
    // empty it finds no player.
    attached.clear();
    deleteLater();
}

void CVideoThread::finishAndWait()
{
    if (!worker)
        return;
    detachWorker();
    // Set before quit, because the worker reads it while its thread is ending.
    worker->setAbortOnFinish();
    // The thread object is deleted by hand below, so it must not also delete itself.
    disconnect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
    // Blocks the caller for up to 5000 ms. After a timeout the thread object is kept, since Qt
    // aborts the program when a running QThread is deleted.
    if (thread->wait(finishWait))
        delete thread;
    else
        qCWarning(lcVideo) << "the stream thread of server" << key.server() << "channel" << key.channel()
                           << "did not end in time";
    worker = nullptr;
    thread = nullptr;
    attached.clear();
}

void CVideoThread::onVideoReceived(const SVideoPicture &frame, int width, int height, const QTime &moment,
    bool writeSign, int writeReason, bool baseWriteSign, int baseMode)
{
    if (frame.isNull())
        return;
    // Held in the handle so that the raw pointer given to the players stays valid during their
    // callbacks and `frame` can return the newest picture.
    picture = frame;
    emit videoReceived(picture.get(), width, height, moment, writeSign, writeReason, baseWriteSign, baseMode);
    // A callback may attach or remove players, so the loop runs over a copy and checks the live
    // list before each call. If A's callback removes B, B is skipped although the copy still has
    // it; a player added meanwhile starts with the next picture.
    const QList<CVideoStreamReceiver *> players = attached;
    for (CVideoStreamReceiver *player : players) {
        if (attached.contains(player))
            player->onVideoReceived(picture.get(), width, height, moment, writeSign, writeReason, baseWriteSign,
                baseMode);
    }
}

void CVideoThread::onSoundReceived(const QVariantMap &params, const QByteArray &data)
{
    const QList<CVideoStreamReceiver *> players = attached;
    for (CVideoStreamReceiver *player : players) {
        if (attached.contains(player))
            player->onAudioReceived(params, data);
    }
}

void CVideoThread::onDimentionsReceived(const QList<int> &dimentions)
{
    const QList<CVideoStreamReceiver *> players = attached;
    for (CVideoStreamReceiver *player : players) {
        if (attached.contains(player))
            player->onDimentionsReceived(dimentions);
    }
}

void CVideoThread::onVideoComplited()
{
    const QList<CVideoStreamReceiver *> players = attached;
    for (CVideoStreamReceiver *player : players) {
        if (attached.contains(player))
            player->onVideoComplited();
    }
}
